#pragma once
// The running game as the operating system sees it: its name and version, the request to
// quit, opening links in the browser, the screen's sleep setting, and a few facts about the
// device. Main thread only, except where noted.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

/// Special values for Application::SetSleepTimeout; any other value is a timeout in seconds.
struct SleepTimeout {
    /// Keep the screen on while the game runs.
    static constexpr int NeverSleep = -1;
    /// Leave the screen to the system's own setting.
    static constexpr int SystemSetting = -2;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct Application {
    Application() = delete;

    /// The game's reverse-domain identifier.
    static std::string_view identifier();
    /// The game's version, as the build sets it.
    static std::string_view version();

    /// Asks the frame loop to stop after the current frame. Safe from any thread and from a
    /// signal handler.
    static void Quit();
    static bool quitRequested();
    static void ResetQuitRequest();

    /// Opens `url` in the player's browser or mail program, without a shell in between. Only
    /// http://, https:// and mailto: links made of the characters RFC 3986 allows are opened
    /// (see IsOpenableURL); anything else is refused with an error line. The link goes to the
    /// handler when one is set, otherwise to xdg-open, started in the background. True when
    /// the link was handed on.
    static bool OpenURL(std::string_view url);
    /// The rule OpenURL applies before opening anything.
    static bool IsOpenableURL(std::string_view url);
    /// Sends accepted links to `handler` instead of the system (headless runs, tests); an
    /// empty function restores the system.
    static void SetOpenURLHandler(std::function<bool(std::string_view)> handler);
    /// The last link OpenURL accepted; empty when none was.
    static const std::string& lastOpenedURL();

    /// How long the screen may stay idle before it sleeps: seconds, or a SleepTimeout value.
    /// Stored here; the window applies it.
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();

    /// Whether the developer's tools are on (the debug keys, say): off for players, on with
    /// `velquor --dev`.
    static bool developerMode();
    static void SetDeveloperMode(bool on);

    /// Whether the device has a network connection up (not whether the internet answers):
    /// any non-loopback interface that is up counts as a local network, unless all that are
    /// up are mobile-broadband modems, which count as a carrier network.
    static NetworkReachability internetReachability();
    /// Replaces what internetReachability reports; nullopt restores the real answer.
    static void SetNetworkReachabilityOverride(std::optional<NetworkReachability> reachability);
    /// The rule above applied to a folder laid out like /sys/class/net.
    static NetworkReachability ReachabilityFromNetFolder(const std::filesystem::path& netFolder);

    /// The device's memory in megabytes (MemTotal of /proc/meminfo); 0 when unknown.
    static int systemMemorySizeMB();
    /// Replaces what systemMemorySizeMB reports; nullopt restores the real answer.
    static void SetSystemMemorySizeOverride(std::optional<int> megabytes);
    /// MemTotal in megabytes from text laid out like /proc/meminfo.
    static std::optional<int> MemorySizeMBFromMeminfo(std::string_view meminfo);
};

} // namespace vq
