// velquor-save: inspects a save file.
//   velquor-save dump FILE    prints the record as JSON
//   velquor-save check FILE   says whether FILE is a valid save record
// Exit status: 0 on success, 1 when the file cannot be read or decoded, 2 on bad usage.

#include "game/core/AllData.h"
#include "game/core/SaveCodec.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* usage =
    "usage: velquor-save dump FILE    print the save record in FILE as JSON\n"
    "       velquor-save check FILE   check that FILE holds a valid save record\n"
    "       velquor-save --help       show this help\n";

/// The whole file, or nothing with `error` set.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk) break;
    }
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        error = std::string("cannot read: ") + std::strerror(readErrno);
        return std::nullopt;
    }
    return bytes;
}

int Fail(const std::string& path, const std::string& why) {
    std::cerr << "velquor-save: " << path << ": " << why << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc != 3 || (std::string_view(argv[1]) != "dump" && std::string_view(argv[1]) != "check")) {
        std::cerr << usage;
        return 2;
    }
    const std::string_view command = argv[1];
    const std::string path = argv[2];

    std::string error;
    const auto bytes = ReadFile(path, error);
    if (!bytes) return Fail(path, error);

    vq::AllData record = vq::ZeroAllData();
    if (!vq::DecodeAllData(*bytes, record, error)) return Fail(path, error);

    if (command == "dump") std::cout << vq::AllDataToJson(record) << "\n";
    else std::cout << path << ": valid save record (" << bytes->size() << " bytes)\n";
    return 0;
}
