#pragma once
// A folder of its own under the system's temporary folder for one test, removed with
// everything in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace vq::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velquor-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
        dir = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return dir; }
    std::filesystem::path operator/(std::string_view name) const { return dir / name; }

    /// Writes `text` to `relative` inside the folder, creating its parent folders.
    void Write(const std::string& relative, std::string_view text) const {
        const auto file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    /// Writes content asset `assetPath` ("Scenes/Build") as its JSON file.
    void WriteAsset(const std::string& assetPath, std::string_view json) const { Write(assetPath + ".json", json); }

private:
    std::filesystem::path dir;
};

} // namespace vq::test
