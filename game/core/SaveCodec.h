#pragma once
// The save file's byte format: one AllData record written as a binary object stream
// (header, library, class record with the member values, the arrays, end record).
// The save store writes and reads the file whole through these functions; the
// velquor-save tool uses them to inspect a file.

#include "game/core/AllData.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

/// Display name of the code library that defines the record class, written into the
/// library record. Readers ignore it.
inline constexpr std::string_view saveLibraryName =
    "Velquor.Game, Version=0.1.0.0, Culture=neutral, PublicKeyToken=null";

/// The most memory reading one file may take (the object table, member names, arrays) before
/// the file is refused as damaged; the game's own saves need a few kilobytes.
inline constexpr size_t maxSaveDecodeMemory = size_t{64} << 20;

/// The complete file for `data`, byte for byte (little-endian on every host).
std::vector<uint8_t> EncodeAllData(const AllData& data);

/// Reads one record from a whole file. Members are matched by name, so their order in the
/// file does not matter; members the record does not have are read and skipped; members the
/// file lacks stay at their zero value (ZeroAllData). On failure returns false, sets `error`
/// to what was wrong and at which byte offset, and leaves `out` untouched.
bool DecodeAllData(std::span<const uint8_t> bytes, AllData& out, std::string& error);

/// The record as one JSON object, members by name in file order: absent strings as null,
/// date-times as {"ticks": N, "kind": "Unspecified" | "Utc" | "Local"}, arrays as arrays,
/// floats in their shortest form that reads back to the same value (non-finite floats as
/// the strings "NaN", "Infinity" and "-Infinity").
std::string AllDataToJson(const AllData& data);

} // namespace vq
