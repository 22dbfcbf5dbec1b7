#pragma once
// The remote-configuration client: application settings the game can switch without a new
// build, read from a JSON file in the data folder (remote-config.json, one object of named
// values, e.g. {"AdsOn": true}).
//
// Initialisation and fetches run on a worker thread; their results reach the game on the main
// thread, in the first Poll after the request (the game calls it once a frame), which waits
// for the worker if it is not done yet. Initialisation needs a network connection
// (CheckForInternetConnection); a fetch without a finished initialisation completes with an
// empty configuration, so every key reads its default.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vq::remoteconfig {

/// Attributes sent with a fetch; the local client reads none of them.
struct UserAttributes {};
struct AppAttributes {};

/// A fetched set of values.
class RuntimeConfig {
public:
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    /// True when the key holds true or false (not a number or a string).
    bool HasBool(std::string_view key) const;
    size_t size() const { return values.size(); }

    void SetBool(std::string key, bool value);
    void SetNumber(std::string key, double value);
    void SetString(std::string key, std::string value);

private:
    struct Entry {
        enum class Kind { Bool, Number, String } kind = Kind::Bool;
        bool b = false;
        double number = 0;
        std::string text;
    };
    std::map<std::string, Entry, std::less<>> values;
};

enum class ConfigRequestStatus { None, Failed, Success, Pending };
enum class ConfigOrigin { Default, Cached, Remote };

/// What a fetch-completed handler receives.
struct ConfigResponse {
    ConfigRequestStatus requestStatus = ConfigRequestStatus::None;
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

class RemoteConfigService {
public:
    RemoteConfigService() = delete;

    using FetchCompletedHandler = std::function<void(const ConfigResponse&)>;

    /// True when the device has a network connection.
    static bool CheckForInternetConnection();
    /// Starts initialisation (reading the settings file) on a worker thread.
    static void InitializeAsync();
    static bool initialized();
    /// Starts a fetch; the fetch-completed handlers run in Poll once it is done.
    static void FetchConfigs(UserAttributes user, AppAttributes app);

    /// Adds a fetch-completed handler; the returned number removes it again.
    static int AddFetchCompleted(FetchCompletedHandler handler);
    static void RemoveFetchCompleted(int subscription);

    /// The configuration of the last completed fetch.
    static const RuntimeConfig& appConfig();

    /// Delivers the work asked for so far to the game: main thread, once a frame.
    static void Poll();
    /// The same, outside the frame (tests).
    static void Flush();

    /// Forgets initialisation, handlers and the fetched configuration (tests; a new run).
    static void Reset();

    /// The settings file inside the data folder.
    static std::filesystem::path ConfigFileIn(const std::filesystem::path& dataFolder);
};

} // namespace vq::remoteconfig
