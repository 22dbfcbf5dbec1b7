// velquor-save: inspects a save file.
//   velquor-save dump FILE    prints the record as JSON
//   velquor-save check FILE   says whether FILE is a valid save record (and, when FILE.sum
//                             beside it lists FILE, that it is the file the game saved)
// Exit status: 0 on success, 1 when the file cannot be read, is damaged or does not decode,
// 2 on bad usage.

#include "engine/platform/FileSystem.h"
#include "game/core/AllData.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFiles.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage = "usage: velquor-save dump FILE    print the save record in FILE as JSON\n"
                              "       velquor-save check FILE   check that FILE holds a valid save record\n"
                              "       velquor-save --help       show this help\n";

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
    if (command == "check") {
        const auto loaded = vq::SaveFiles(path).Read(path, error);
        if (!loaded) return Fail(path, error);
        std::cout << path << ": valid save record (" << loaded->bytes.size() << " bytes)\n";
        return 0;
    }
    const auto bytes = vq::ReadFileBytes(path, &error);
    if (!bytes) return Fail(path, error);
    vq::AllData record = vq::ZeroAllData();
    if (!vq::DecodeAllData(*bytes, record, error)) return Fail(path, error);
    std::cout << vq::AllDataToJson(record) << "\n";
    return 0;
}
