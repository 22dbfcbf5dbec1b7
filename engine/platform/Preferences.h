#pragma once
// The player's preferences: a small store of named ints, floats and strings kept between
// runs (options, the last car tried, best times). One store per process, reached through the
// static functions below from any thread.
//
// The store lives in memory; Open loads it from a file and Save writes it back (atomically)
// when asked. Each key holds one typed value: setting a key replaces its value and its type,
// and reading a key as another type gives the default. Finite and infinite floats come back
// bit for bit, a NaN comes back as a NaN. Strings are kept as UTF-8; bytes that are not valid UTF-8 are
// replaced with U+FFFD when saved.

#include <filesystem>
#include <string>
#include <string_view>

namespace vq {

class Preferences {
public:
    Preferences() = delete;

    /// Forgets the current store and loads the one in `file`. A missing or empty file gives an
    /// empty store; so does a file that cannot be read or parsed, with a warning line. Entries
    /// of the wrong form are skipped (one warning line for the file).
    static void Open(const std::filesystem::path& file);
    /// Forgets the store and its file without saving; call Save first to keep changes.
    static void Close();
    /// Writes the store to the file given to Open, creating its folder when missing. False
    /// (with an error line) when there is no file or the write fails; the old file then stays.
    static bool Save();

    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    /// True when `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

/// Where the preferences live inside the data folder.
std::filesystem::path PreferencesFileIn(const std::filesystem::path& dataFolder);

} // namespace vq
