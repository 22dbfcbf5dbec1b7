#include "packages/remoteconfig/RemoteConfig.h"

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vq::remoteconfig {

namespace {

/// What a worker hands back: the parsed file, or a reason it could not be used, and a line
/// for each problem found.
struct ReadResult {
    std::optional<RuntimeConfig> config;
    std::vector<std::string> warnings;
};

struct PendingFetch {
    std::future<ReadResult> work; // invalid when the fetch ran without initialisation
};

struct ServiceState {
    std::optional<std::future<ReadResult>> initializing;
    bool initialized = false;
    RuntimeConfig initialConfig; // what initialisation read; a fetch hands it out
    std::vector<PendingFetch> fetches;
    std::vector<std::pair<int, RemoteConfigService::FetchCompletedHandler>> handlers;
    int nextSubscription = 1;
    RuntimeConfig config;
    std::set<std::string, std::less<>> warned; // each problem is told once, though the file is read again
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

bool Ready(const std::future<ReadResult>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Report(ServiceState& s, const ReadResult& r) {
    for (const std::string& w : r.warnings)
        if (s.warned.insert(w).second) Debug::LogWarning(w);
}

} // namespace

// Reads the settings file; runs on a worker thread, so it only reports and never logs.
static ReadResult ReadSettings(std::filesystem::path file) {
    ReadResult result;
    std::error_code ec;
    // A file that cannot even be looked at (no permission, say) is read, so that the reason is told.
    if (!std::filesystem::exists(file, ec) && !ec) {
        result.config = RuntimeConfig{};
        return result;
    }
    std::string error;
    const auto bytes = ReadFileBytes(file, &error);
    if (!bytes) {
        result.warnings.push_back("remote config: cannot read " + file.string() + ": " + error);
        return result;
    }
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.warnings.push_back("remote config: " + file.string() + " is not a JSON object of settings; using none");
        return result;
    }
    RuntimeConfig config;
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) config.SetBool(key, value.get<bool>());
        else if (value.is_number()) config.SetNumber(key, value.get<double>());
        else if (value.is_string()) config.SetString(key, value.get<std::string>());
        else
            result.warnings.push_back("remote config: " + file.string() + ": \"" + key +
                                      "\" is not a boolean, number or string; skipped");
    }
    result.config = std::move(config);
    return result;
}

void RuntimeConfig::SetBool(std::string key, bool value) {
    Entry e;
    e.kind = Entry::Kind::Bool;
    e.b = value;
    values.insert_or_assign(std::move(key), std::move(e));
}

void RuntimeConfig::SetNumber(std::string key, double value) {
    Entry e;
    e.kind = Entry::Kind::Number;
    e.number = value;
    values.insert_or_assign(std::move(key), std::move(e));
}

void RuntimeConfig::SetString(std::string key, std::string value) {
    Entry e;
    e.kind = Entry::Kind::String;
    e.text = std::move(value);
    values.insert_or_assign(std::move(key), std::move(e));
}

bool RuntimeConfig::GetBool(std::string_view key, bool defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.kind != Entry::Kind::Bool) return defaultValue;
    return it->second.b;
}

int RuntimeConfig::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.kind != Entry::Kind::Number) return defaultValue;
    return static_cast<int>(it->second.number);
}

std::string RuntimeConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.kind != Entry::Kind::String) return std::string(defaultValue);
    return it->second.text;
}

bool RuntimeConfig::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

bool RuntimeConfig::HasBool(std::string_view key) const {
    auto it = values.find(key);
    return it != values.end() && it->second.kind == Entry::Kind::Bool;
}

bool RemoteConfigService::CheckForInternetConnection() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

std::filesystem::path RemoteConfigService::ConfigFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "remote-config.json";
}

void RemoteConfigService::InitializeAsync() {
    ServiceState& s = State();
    if (s.initialized || s.initializing) return;
    s.initializing = std::async(std::launch::async, ReadSettings, ConfigFileIn(PersistentDataPath()));
}

bool RemoteConfigService::initialized() { return State().initialized; }

void RemoteConfigService::FetchConfigs(UserAttributes, AppAttributes) {
    ServiceState& s = State();
    PendingFetch fetch;
    // A fetch after initialisation reads the file again, so a changed setting is seen.
    if (s.initialized || s.initializing)
        fetch.work = std::async(std::launch::async, ReadSettings, ConfigFileIn(PersistentDataPath()));
    s.fetches.push_back(std::move(fetch));
}

int RemoteConfigService::AddFetchCompleted(FetchCompletedHandler handler) {
    ServiceState& s = State();
    const int id = s.nextSubscription++;
    s.handlers.emplace_back(id, std::move(handler));
    return id;
}

void RemoteConfigService::RemoveFetchCompleted(int subscription) {
    std::erase_if(State().handlers, [subscription](const auto& h) { return h.first == subscription; });
}

const RuntimeConfig& RemoteConfigService::appConfig() { return State().config; }

void RemoteConfigService::Poll() {
    ServiceState& s = State();
    // Work asked for before this frame is taken now, waiting for it if need be: reading a small
    // file is quick, and a fast headless run then sees the result in the same frame as a
    // windowed one.
    if (s.initializing) s.initializing->wait();
    for (auto& f : s.fetches)
        if (f.work.valid()) f.work.wait();
    if (s.initializing && Ready(*s.initializing)) {
        ReadResult r = s.initializing->get();
        s.initializing.reset();
        Report(s, r);
        s.initialized = true;
        s.initialConfig = r.config.value_or(RuntimeConfig{});
    }
    // Fetches complete in the order they were asked for; one started while initialisation was
    // still running waits for it.
    while (!s.fetches.empty()) {
        PendingFetch& front = s.fetches.front();
        ConfigResponse response;
        if (front.work.valid()) {
            if (!Ready(front.work) || s.initializing) break;
            ReadResult r = front.work.get();
            Report(s, r);
            if (r.config) {
                s.config = std::move(*r.config);
                response = {ConfigRequestStatus::Success, ConfigOrigin::Remote};
            } else {
                s.config = s.initialConfig;
                response = {ConfigRequestStatus::Failed, ConfigOrigin::Cached};
            }
        } else {
            s.config = RuntimeConfig{};
            response = {ConfigRequestStatus::Failed, ConfigOrigin::Default};
        }
        s.fetches.erase(s.fetches.begin());
        // Handlers may subscribe or unsubscribe: call the ones present now.
        const auto handlers = s.handlers;
        for (const auto& h : handlers)
            if (h.second) h.second(response);
    }
}

void RemoteConfigService::Flush() { Poll(); }

void RemoteConfigService::Reset() {
    ServiceState& s = State();
    if (s.initializing) s.initializing->wait();
    for (auto& f : s.fetches)
        if (f.work.valid()) f.work.wait();
    s = ServiceState{};
}

} // namespace vq::remoteconfig
