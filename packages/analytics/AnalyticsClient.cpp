/*
 * Appends named usage events to a file in the data folder, and checks on worker threads whether
 * that folder is usable. Both sides meet in one process-wide ClientState. LogEvent passes an event
 * through the collection switch, the folder test and the consent check, then appends it under the
 * mutex. A dependency check does its work without the mutex, calls its continuation, and only then
 * locks to lower the pending count that WaitForPendingChecks sleeps on.
 */
#include "packages/analytics/AnalyticsClient.h"

#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vq::analytics {

namespace {

struct ClientState {
    std::mutex mutex; // guards consent, the file and the worker list
    std::function<bool()> hasConsent;
    // Atomic because the switch is set and read without taking the mutex.
    std::atomic<bool> collectionEnabled{true};
    struct Worker {
        std::thread thread;
        // Shared with the running thread, which sets it as its last step, so a later check can
        // tell which threads can be joined without a long wait.
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::vector<Worker> workers;
    std::condition_variable idle;
    // Checks whose continuation has not returned yet; reaching zero releases WaitForPendingChecks.
    int pending = 0;
    bool fileWarned = false; // the events file failed and the console has been told

    ~ClientState() {
        // Checks still running at exit finish before the process tears down what they touch.
        std::vector<Worker> running;
        {
            std::lock_guard lock(mutex);
            // Taken out so that the joins happen with the mutex free: a running check needs it to
            // lower the pending count, and joining while holding it would never end.
            running.swap(workers);
        }
        for (auto& w : running)
            if (w.thread.joinable()) w.thread.join();
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps the part below one second of the same instant as the date: 1500 ms since
    // the epoch leaves 500.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and is
    // printed as 2024-03.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Appends `text` to the file; false with the system's reason when it cannot.
bool AppendToFile(const std::filesystem::path& file, std::string_view text, std::string* why) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    bool ok = true;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        // A signal interrupted the write before any byte went out, so the same text is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *why = n < 0 ? std::strerror(errno) : "nothing was written";
            ok = false;
            break;
        }
        // A write may take fewer bytes than asked: if 4 of 10 went out, the next round sends the
        // other 6.
        text.remove_prefix(static_cast<size_t>(n));
    }
    // A write error can surface only at close, so a failed close fails the append too; an earlier
    // reason is kept.
    if (::close(fd) != 0 && ok) {
        *why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// The folder is created when absent, so Missing means that there is no path at all. The permission
// test looks at the owner's write bit and opens no file.
DependencyStatus CheckDependencies() {
    const std::filesystem::path& folder = PersistentDataPath();
    if (folder.empty()) return DependencyStatus::UnavailableMissing;
    std::string error;
    if (!EnsureDirectory(folder, &error)) return DependencyStatus::UnavailablePermission;
    std::error_code ec;
    const auto perms = std::filesystem::status(folder, ec).permissions();
    if (ec) return DependencyStatus::UnavailableOther;
    if ((perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

} // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    ClientState& s = State();
    std::lock_guard lock(s.mutex);
    // Threads of earlier checks that have returned are joined here, so repeated checks (one per
    // dropped event until the client is ready) do not pile up.
    std::erase_if(s.workers, [](ClientState::Worker& w) {
        if (!*w.finished) return false;
        w.thread.join();
        return true;
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([continuation = std::move(continuation), finished] {
        DependencyStatus status = DependencyStatus::UnavailableOther;
        try {
            status = CheckDependencies();
        } catch (...) {
            status = DependencyStatus::UnavailableOther;
        }
        // Called with the mutex free, so the continuation may log events. It stands outside the
        // try block, so an exception leaving it would end the process. It must not call
        // WaitForPendingChecks, since its own check still counts as pending.
        if (continuation) continuation(status);
        ClientState& st = State();
        {
            std::lock_guard done(st.mutex);
            --st.pending;
            st.idle.notify_all();
        }
        *finished = true;
    });
    // Counted only once the thread exists (it cannot finish before: it needs the lock held here).
    ++s.pending;
    s.workers.push_back({std::move(thread), std::move(finished)});
}

void AnalyticsClient::WaitForPendingChecks() {
    ClientState& s = State();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&s] { return s.pending == 0; });
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) { State().collectionEnabled = enabled; }

bool AnalyticsClient::analyticsCollectionEnabled() { return State().collectionEnabled; }

void AnalyticsClient::SetConsentCheck(std::function<bool()> hasConsent) {
    ClientState& s = State();
    std::lock_guard lock(s.mutex);
    s.hasConsent = std::move(hasConsent);
}

std::filesystem::path AnalyticsClient::EventsFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "analytics.jsonl";
}

bool AnalyticsClient::LogEvent(std::string_view name, EventSource source) {
    ClientState& s = State();
    if (!s.collectionEnabled) return false;
    const std::filesystem::path& folder = PersistentDataPath();
    if (folder.empty()) return false;

    std::lock_guard lock(s.mutex);
    // The consent check runs with the mutex held, so it must not call LogEvent or SetConsentCheck,
    // which would lock it again.
    if (!s.hasConsent || !s.hasConsent()) return false;
    nlohmann::json line;
    line["time"] = UtcTimestamp();
    line["name"] = std::string(name);
    if (source == EventSource::Host) line["source"] = "host";
    // Names come from the game's own texts; invalid UTF-8 is replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::filesystem::path file = EventsFileIn(folder);
    std::string why;
    if (!AppendToFile(file, text, &why)) {
        // Said once, not once per event; said again only after the file has worked in between.
        if (!s.fileWarned)
            Debug::LogWarning("analytics: cannot write events to '" + file.string() + "': " + why +
                              "; events are not kept");
        s.fileWarned = true;
        return false;
    }
    s.fileWarned = false;
    return true;
}

} // namespace vq::analytics
