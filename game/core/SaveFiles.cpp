#include "game/core/SaveFiles.h"

#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"
#include "game/core/SaveCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

namespace vq {

namespace fs = std::filesystem;

uint32_t Crc32(std::span<const uint8_t> bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

struct Sum {
    uint64_t size = 0;
    uint32_t crc = 0;
    friend bool operator==(const Sum&, const Sum&) = default;
};

Sum SumOf(std::span<const uint8_t> bytes) { return {bytes.size(), Crc32(bytes)}; }

using Sums = std::map<std::string, Sum, std::less<>>;

// The checksum file: one line per file, "<crc32 in hex> <size> <file name>". Lines that do not
// read so are skipped; a missing file lists nothing.
Sums ReadSums(const fs::path& file) {
    Sums sums;
    std::string ignored;
    const auto bytes = ReadFileBytes(file, &ignored);
    if (!bytes) return sums;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        Sum sum;
        const auto crc = std::from_chars(line.data(), line.data() + line.size(), sum.crc, 16);
        if (crc.ec != std::errc{} || crc.ptr == line.data() + line.size() || *crc.ptr != ' ') continue;
        const auto size = std::from_chars(crc.ptr + 1, line.data() + line.size(), sum.size);
        if (size.ec != std::errc{} || size.ptr == line.data() + line.size() || *size.ptr != ' ') continue;
        const std::string_view name(size.ptr + 1, static_cast<size_t>(line.data() + line.size() - size.ptr - 1));
        if (!name.empty()) sums[std::string(name)] = sum;
    }
    return sums;
}

bool WriteSums(const fs::path& file, const Sums& sums, bool flush, std::string& error) {
    std::string text;
    for (const auto& [name, sum] : sums) {
        char line[64];
        const int n =
            std::snprintf(line, sizeof line, "%08x %llu ", sum.crc, static_cast<unsigned long long>(sum.size));
        text.append(line, static_cast<size_t>(n)).append(name).push_back('\n');
    }
    return WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), flush,
                               &error);
}

// "YYYYMMDD-HHMMSS" of the device's local time now.
std::string LocalStamp() {
    const DateTime now = DateTime::Now();
    // The ticks already count local time, so the calendar fields come out of gmtime unshifted.
    const std::time_t seconds =
        static_cast<std::time_t>((now.ticks - DateTime::unixEpochTicks) / DateTime::ticksPerSecond);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &fields);
    return text;
}

// A kept-aside name's stamp and its repeat number: "<prefix>20261223-160701" is (stamp, 1),
// "<prefix>20261223-160701-2" is (stamp, 2); so that "-10" sorts after "-9".
std::pair<std::string, int> StampOf(std::string_view name, size_t prefixLength) {
    const std::string_view rest = name.substr(prefixLength);
    constexpr size_t stampLength = 15; // YYYYMMDD-HHMMSS
    int repeat = 1;
    if (rest.size() > stampLength + 1 && rest[stampLength] == '-')
        std::from_chars(rest.data() + stampLength + 1, rest.data() + rest.size(), repeat);
    return {std::string(rest.substr(0, stampLength)), repeat};
}

} // namespace

SaveFiles::SaveFiles(fs::path mainFile) : mainPath(std::move(mainFile)) {}

fs::path SaveFiles::backup() const { return fs::path(mainPath).concat(".bak"); }
fs::path SaveFiles::checksums() const { return fs::path(mainPath).concat(".sum"); }

std::optional<SaveFiles::Loaded> SaveFiles::Read(const fs::path& file, std::string& error) const {
    auto bytes = ReadFileBytes(file, &error);
    if (!bytes) return std::nullopt;
    const Sums sums = ReadSums(checksums());
    if (const auto listed = sums.find(file.filename().string()); listed != sums.end()) {
        const Sum actual = SumOf(*bytes);
        if (actual.size != listed->second.size) {
            error = "it is " + std::to_string(actual.size) + " bytes long, but was saved with " +
                    std::to_string(listed->second.size);
            return std::nullopt;
        }
        if (actual.crc != listed->second.crc) {
            error = "its checksum does not match the one it was saved with: the file is damaged";
            return std::nullopt;
        }
    }
    Loaded loaded{std::move(*bytes), ZeroAllData()};
    if (!DecodeAllData(loaded.bytes, loaded.record, error)) return std::nullopt;
    return loaded;
}

bool SaveFiles::Write(std::span<const uint8_t> bytes, const std::vector<uint8_t>* previous, bool flush,
                      std::string& error) const {
    Sums sums = ReadSums(checksums());
    const std::string mainName = mainPath.filename().string();
    const std::string backupName = backup().filename().string();

    // The backup first, unless it already holds that save.
    if (previous) {
        const Sum sum = SumOf(*previous);
        const auto listed = sums.find(backupName);
        if (listed == sums.end() || listed->second != sum) {
            std::string backupError;
            if (WriteFileAtomically(backup(), *previous, flush, &backupError)) sums[backupName] = sum;
            // Without a new backup the old one stays, with its own checksum; the save goes on.
        }
    }

    // Then the checksums, so that a crash before the record lands leaves an old record that
    // fails its check, and the backup (that same old record) is read instead.
    const auto old = sums.find(mainName);
    const std::optional<Sum> oldSum = old == sums.end() ? std::nullopt : std::optional<Sum>(old->second);
    sums[mainName] = SumOf(bytes);
    if (!WriteSums(checksums(), sums, flush, error)) return false;

    if (!WriteFileAtomically(mainPath, bytes, flush, &error)) {
        // Put the old record's checksum back, so the old record still reads as good.
        if (oldSum) sums[mainName] = *oldSum;
        else sums.erase(mainName);
        std::string ignored;
        WriteSums(checksums(), sums, flush, ignored);
        return false;
    }
    return true;
}

std::optional<fs::path> SaveFiles::KeepAside(const fs::path& file, std::string& error) const {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + ".unreadable-";
    auto order = [&](const std::string& a, const std::string& b) {
        return StampOf(a, prefix.size()) < StampOf(b, prefix.size());
    };
    auto keptNow = [&] {
        std::vector<std::string> kept;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.starts_with(prefix)) kept.push_back(name);
        }
        std::sort(kept.begin(), kept.end(), order);
        return kept;
    };

    // A second file within the same second takes the next number after the newest one.
    const std::string stamp = LocalStamp();
    int repeat = 1;
    for (const std::string& name : keptNow()) {
        const auto [theirs, n] = StampOf(name, prefix.size());
        if (theirs == stamp) repeat = std::max(repeat, n + 1);
    }
    const fs::path target = folder / (prefix + stamp + (repeat == 1 ? "" : "-" + std::to_string(repeat)));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
        error = target.string() + " is in the way";
        return std::nullopt;
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }

    // Only the newest few stay.
    const std::vector<std::string> kept = keptNow();
    for (size_t i = 0; i + keptUnreadable < kept.size(); ++i) fs::remove(folder / kept[i], ec);
    return target;
}

int SaveFiles::RemoveStaleTemporaries() const {
    const fs::path files[] = {mainPath, backup(), checksums()};
    return RemoveStaleTemporaryFiles(files);
}

} // namespace vq
