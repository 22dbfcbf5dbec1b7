#include "engine/platform/DataFolder.h"

#include "engine/platform/Console.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace vq {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

fs::path MakeAbsolute(const fs::path& p) {
    std::error_code ec;
    fs::path result = fs::absolute(p, ec);
    return ec ? p : result; // Only fails when the current folder is gone; keep what we have.
}

fs::path persistentDataPath;

} // namespace

fs::path ResolveDataFolder(const std::optional<std::string>& commandLineDir) {
    if (commandLineDir) {
        // An empty --data-dir is a mistake, not "no choice": it never falls back to the
        // player's own folder.
        if (commandLineDir->empty()) return {};
        return MakeAbsolute(*commandLineDir);
    }
    if (auto dir = NonEmptyEnv("VELQUOR_DATA_DIR")) return MakeAbsolute(*dir);
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / "velquor";
    if (auto home = NonEmptyEnv("HOME")) return MakeAbsolute(fs::path(*home) / ".local" / "share" / "velquor");

    const fs::path fallback = MakeAbsolute("velquor-data");
    Debug::LogWarning("HOME is not set; keeping game data in '" + fallback.string() + "'");
    return fallback;
}

void SetPersistentDataPath(fs::path folder) { persistentDataPath = std::move(folder); }

const fs::path& PersistentDataPath() { return persistentDataPath; }

} // namespace vq
