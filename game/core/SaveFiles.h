#pragma once
// The files of one save, side by side in the data folder:
//
//   data                               the record, in the save format (what other readers read)
//   data.bak                           the save before the newest one
//   data.sum                           the size and CRC-32 of both, one line each, so that a
//                                      damaged file is caught when it is read
//   data.unreadable-YYYYMMDD-HHMMSS    saves that could not be read, moved aside for the player
//                                      rather than overwritten (the newest few are kept)
//
// A write puts the backup down first, then the checksums, then the record, each one whole
// (temporary file, flush, rename). Whatever moment a crash hits, the record on disk either
// matches its checksum or the backup does, so a start after a crash finds the newest save or
// the one before it.

#include "game/core/AllData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vq {

/// CRC-32 (IEEE 802.3, the polynomial of zip and PNG) of `bytes`.
uint32_t Crc32(std::span<const uint8_t> bytes);

class SaveFiles {
public:
    /// How many unreadable saves are kept aside; older ones are removed.
    static constexpr int keptUnreadable = 3;

    explicit SaveFiles(std::filesystem::path mainFile);

    const std::filesystem::path& main() const { return mainPath; }
    std::filesystem::path backup() const;
    std::filesystem::path checksums() const;

    struct Loaded {
        std::vector<uint8_t> bytes;
        AllData record;
    };

    /// Reads `file` (the record or the backup): its size and checksum must match the checksum
    /// file when that lists it, then it must decode. Empty with `error` set when it cannot be
    /// used. A file the checksum file does not list (written by another program, or before
    /// checksums were kept) is checked by decoding alone.
    std::optional<Loaded> Read(const std::filesystem::path& file, std::string& error) const;

    /// Writes `bytes` as the newest save and `previous` (the newest good save before it, when
    /// there is one) as the backup. False with `error` when the record could not be written;
    /// the files on disk then still hold the save before.
    bool Write(std::span<const uint8_t> bytes, const std::vector<uint8_t>* previous, bool flush,
               std::string& error) const;

    /// Moves `file` aside as "<name>.unreadable-<local date and time>" and removes all but the
    /// newest keptUnreadable such files. The new name, or empty with `error` set.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error) const;

    /// Removes the temporary files that interrupted writes of these files left behind; how many.
    int RemoveStaleTemporaries() const;

private:
    std::filesystem::path mainPath;
};

} // namespace vq
