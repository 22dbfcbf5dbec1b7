/*
 * Checks which folder ResolveDataFolder picks when the command line, VELQUOR_DATA_DIR,
 * XDG_DATA_HOME and HOME are set, empty, relative or missing. Each row sets the environment
 * through EnvironmentScope, resolves once, and compares the path and the number of console lines.
 * The environment belongs to the whole process, so the scope must undo its changes before the next
 * row or test.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vq {
namespace {

namespace fs = std::filesystem;

// Sets or unsets environment variables for one scope and puts the old values back after.
class EnvironmentScope {
public:
    // Undoes the changes newest first, so a name set twice ends on its oldest value: if HOME went
    // from /a to /b to /c, the saved values are /a and /b, and /a is written back last.
    ~EnvironmentScope() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer from getenv.
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

private:
    // One entry for each Set call, in call order; an empty value means the variable did not exist
    // before.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(ResolveDataFolder, FirstSettingThatAppliesWins) {
    using Opt = std::optional<std::string>;
    const fs::path here = fs::current_path();
    struct Case {
        const char* name;
        Opt commandLine, velquorDataDir, xdgDataHome, home;
        fs::path expected;
        bool warns;
    };
    // An empty command line value is a choice and gives an empty path, while an empty variable
    // counts as not set. Only the fallback to the current folder warns.
    const std::vector<Case> cases = {
        {"--data-dir beats everything", "/cli", "/env", "/xdg", "/home/p", "/cli", false},
        {"relative --data-dir is taken from here", "cli/rel", "/env", "/xdg", "/home/p", here / "cli/rel", false},
        {"empty --data-dir is no folder, not the next choice", "", "/env", "/xdg", "/home/p", fs::path(), false},
        {"VELQUOR_DATA_DIR beats XDG and HOME", std::nullopt, "/env", "/xdg", "/home/p", "/env", false},
        {"relative VELQUOR_DATA_DIR", std::nullopt, "env/rel", "/xdg", "/home/p", here / "env/rel", false},
        {"empty VELQUOR_DATA_DIR is not set", std::nullopt, "", "/xdg", "/home/p", "/xdg/velquor", false},
        {"XDG_DATA_HOME beats HOME", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/velquor", false},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "xdg/rel", "/home/p",
         "/home/p/.local/share/velquor", false},
        {"empty XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "", "/home/p", "/home/p/.local/share/velquor",
         false},
        {"HOME alone", std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/velquor", false},
        {"relative HOME is taken from here", std::nullopt, std::nullopt, std::nullopt, "p",
         here / "p/.local/share/velquor", false},
        {"empty HOME falls back to here", std::nullopt, std::nullopt, std::nullopt, "", here / "velquor-data", true},
        {"nothing set falls back to here", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         here / "velquor-data", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentScope env;
        // All three variables are set or unset in each row, so the real values of the user running
        // the test cannot leak in.
        env.Set("VELQUOR_DATA_DIR", c.velquorDataDir);
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        env.Set("HOME", c.home);
        ConsoleCapture console;

        const fs::path result = ResolveDataFolder(c.commandLine);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(result.is_absolute() || c.expected.empty());
        EXPECT_EQ(console.Lines().size(), c.warns ? 1u : 0u);
    }
}

} // namespace
} // namespace vq
