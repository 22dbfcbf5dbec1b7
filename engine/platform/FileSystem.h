#pragma once
// Whole-file reads and crash-safe whole-file writes for the files the game keeps on disk
// (preferences, saves). None of these throw.
//
// Each function reports a failure by returning false or an empty optional. When `error` is
// given the reason goes there and nothing is logged, so the caller can word its own console
// line; when `error` is null the reason is logged as an error line.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vq {

/// Largest file ReadFileBytes accepts; nothing the game stores comes near it.
inline constexpr std::size_t maxReadFileBytes = std::size_t{64} * 1024 * 1024;

/// Replaces the file at `path` with `bytes` so that a reader (or the next start after a crash)
/// sees either the whole old file or the whole new one. The bytes go to a temporary file in
/// the same folder, which is renamed over `path`. With `flush` the data and then the folder
/// are synced to the disk before returning. On failure the old file is left as it was and the
/// temporary file is removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool flush = true,
                         std::string* error = nullptr);

/// Removes the temporary files that interrupted writes of `path` left beside it (a crash or a
/// kill between creating the temporary file and renaming it). A temporary file counts as left
/// over when the process that made it is gone, or when it is older than `olderThan` (the
/// process number may have been reused). Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& path,
                              std::chrono::seconds olderThan = std::chrono::minutes(10));
/// The same for several files of one folder, in one pass over the folder.
int RemoveStaleTemporaryFiles(std::span<const std::filesystem::path> paths,
                              std::chrono::seconds olderThan = std::chrono::minutes(10));

/// Every byte of the file at `path`; empty when it cannot be read or is larger than
/// maxReadFileBytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);

/// Makes sure `dir` exists as a folder, creating missing parents. False when it cannot be
/// created or something other than a folder is in the way.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

} // namespace vq
