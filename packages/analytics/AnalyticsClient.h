#pragma once
// The usage-analytics client: a dependency check that completes asynchronously, a collection
// switch, and events logged by name to a JSON-lines file in the data folder.
//
// One line per event: {"time": "<UTC ISO 8601 with milliseconds>", "name": "<event>"}, plus
// "source": "host" for events of the host's own analytics service. Nothing is written while the
// consent check says no (or before one is set): those events are dropped, not kept for later.
//
// Threads: the dependency check runs on a worker thread and calls its continuation there.
// LogEvent, SetConsentCheck and SetCollectionEnabled may be called from any thread; the consent
// check is called on the thread that logs.

#include <filesystem>
#include <functional>
#include <string_view>

namespace vq::analytics {

/// Result of the dependency check; only Available lets the client send events.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

/// Where events of this kind came from.
enum class EventSource { Game, Host };

class AnalyticsClient {
public:
    AnalyticsClient() = delete;

    /// Starts the dependency check on a worker thread; `continuation` is called there with the
    /// result. The check needs a data folder the client can write its file into. Throws
    /// std::system_error when no thread can be started.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    /// Blocks until every check started so far has called its continuation.
    static void WaitForPendingChecks();

    /// Collection is on unless switched off; while off, events are dropped.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();

    /// Decides, per event, whether the player has agreed to usage data being kept. Until one is
    /// set every event is dropped.
    static void SetConsentCheck(std::function<bool()> hasConsent);

    /// Appends one event to the file. False when it was dropped or could not be written; a file
    /// that cannot be written is warned about once (again only after it has worked in between).
    static bool LogEvent(std::string_view name, EventSource source = EventSource::Game);

    /// The events file inside the data folder.
    static std::filesystem::path EventsFileIn(const std::filesystem::path& dataFolder);
};

} // namespace vq::analytics
