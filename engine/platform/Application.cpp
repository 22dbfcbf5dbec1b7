/*
 * Keeps process-wide settings in file-local variables and answers questions about the device.
 * Links take the longest path: OpenURL asks RefusalReason for an objection, records an accepted
 * link in lastURL, then gives it to the handler or to SpawnOpener. Network and memory queries
 * return their override when one is set and otherwise parse text from /sys and /proc, through
 * parsers that can also be called directly on other input. The quit flag is atomic; the other
 * settings are plain variables with no locking.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Console.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef VELQUOR_VERSION
#define VELQUOR_VERSION "0.0.0"
#endif

extern char** environ;

namespace vq {

namespace fs = std::filesystem;

namespace {

// A signal can interrupt the very thread that holds a lock, and the handler would then wait on it
// forever; hence the lock-free requirement below.
std::atomic<bool> quitFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "Quit must be usable from a signal handler");

std::function<bool(std::string_view)> openURLHandler;
std::string lastURL;
int sleepTimeoutSetting = SleepTimeout::SystemSetting;
bool developerTools = false;
// Optionals, so that an override of NotReachable or 0 MB still differs from having no override.
std::optional<NetworkReachability> reachabilityOverride;
std::optional<int> memoryOverride;

constexpr std::size_t maxURLLength = 8192;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `prefix` is lower case; `text` may be in any case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first: std::equal reads prefix.size() characters from text without
    // checking its end.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) { return p == LowerAscii(t); });
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters RFC 3986 allows in a URI: unreserved, reserved and '%'.
bool IsURIChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Why `url` may not be opened, or empty when it may.
std::string RefusalReason(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > maxURLLength) return "the link is longer than " + std::to_string(maxURLLength) + " characters";

    std::string_view rest;
    bool known = false;
    bool web = false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithNoCase(url, scheme)) {
            rest = url.substr(scheme.size());
            known = true;
            web = scheme != "mailto:";
            break;
        }
    }
    // An accepted link therefore begins with a letter, so xdg-open cannot mistake it for a
    // command-line option.
    if (!known) return "only http, https and mailto links are opened";
    if (rest.empty() || (web && (rest.front() == '/' || rest.front() == '?' || rest.front() == '#')))
        return "the link has no address";

    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (!IsURIChar(c))
            return "the link holds a character links may not contain (spaces, control characters, "
                   "quotes and non-ASCII must be percent-encoded)";
        // The bounds test runs before the two look-aheads. In a 12-character link a '%' at index 9
        // can still have its digits at 10 and 11, while one at index 10 is refused.
        if (c == '%' && (i + 2 >= url.size() || !IsHexDigit(url[i + 1]) || !IsHexDigit(url[i + 2])))
            return "the link holds a '%' not followed by two hex digits";
    }
    return {};
}

// The link as it can safely go on one console line.
std::string Printable(std::string_view url) {
    // Counts input bytes, not output: an escaped byte takes four characters, so the result can
    // reach 200 * 4 + 3 = 803.
    constexpr std::size_t shown = 200;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < shown; ++i) {
        // Unsigned, because a negative char would make the shift below index before the start of
        // the hex table.
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > shown) out += "...";
    return out;
}

// Starts xdg-open on `url` in its own process group with nothing on its standard streams,
// and leaves a thread behind to reap it when it exits.
bool SpawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions run in the order they were added, so stdout already points at /dev/null when
    // stderr is copied from it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    // The game's own signal setup (a blocked mask, ignored SIGPIPE) is not the opener's.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A caught signal returns to its default across exec, but an ignored one stays ignored unless
    // it is reset here.
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Its own process group, so a Ctrl-C meant for the game does not close the browser.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The mask, default set and process group above take effect only when their flags are set.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    // argv takes pointers to mutable characters, so both strings are copied into locals that
    // outlive the spawn call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns the error number itself rather than setting errno, which is why
    // result goes into the error_code below.
    const int result = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        Debug::LogError("Application.OpenURL: cannot start xdg-open: " +
                        std::error_code(result, std::generic_category()).message());
        return false;
    }

    // Captures pid by value because the detached thread outlives this call. The wait is repeated
    // only when a signal interrupts it.
    auto reap = [pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    };
    try {
        std::thread(reap).detach();
    } catch (const std::system_error&) {
        // No thread to spare: take it now if it has already finished, else it stays a zombie
        // until the game exits.
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
    }
    // Means that the opener was started; its exit status is collected but not reported.
    return true;
}

std::optional<std::string> ReadSmallText(const fs::path& file) {
    std::string ignored;
    // The error text is dropped: callers treat an unreadable file as a missing answer, not as
    // something to log.
    auto bytes = ReadFileBytes(file, &ignored);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string_view Trimmed(std::string_view text) {
    // The result is a view into text, so it must not outlive the string behind it.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string_view Application::identifier() { return "com.velquor.game"; }
std::string_view Application::version() { return VELQUOR_VERSION; }

// Relaxed order is enough because the flag publishes no other data.
void Application::Quit() { quitFlag.store(true, std::memory_order_relaxed); }
bool Application::quitRequested() { return quitFlag.load(std::memory_order_relaxed); }
void Application::ResetQuitRequest() { quitFlag.store(false, std::memory_order_relaxed); }

bool Application::IsOpenableURL(std::string_view url) { return RefusalReason(url).empty(); }

bool Application::OpenURL(std::string_view url) {
    if (const std::string reason = RefusalReason(url); !reason.empty()) {
        Debug::LogError("Application.OpenURL: refused '" + Printable(url) + "': " + reason);
        return false;
    }
    // Set only after the link is accepted, so a refused one leaves the previous value in place. It
    // is also set before the handler runs, and stays set even if the handler or the opener fails.
    lastURL = std::string(url);
    if (openURLHandler) return openURLHandler(url);
    return SpawnOpener(lastURL);
}

void Application::SetOpenURLHandler(std::function<bool(std::string_view)> handler) {
    openURLHandler = std::move(handler);
}

const std::string& Application::lastOpenedURL() { return lastURL; }

void Application::SetSleepTimeout(int timeout) { sleepTimeoutSetting = timeout; }
int Application::sleepTimeout() { return sleepTimeoutSetting; }

bool Application::developerMode() { return developerTools; }
void Application::SetDeveloperMode(bool on) { developerTools = on; }

NetworkReachability Application::internetReachability() {
    if (reachabilityOverride) return *reachabilityOverride;
    return ReachabilityFromNetFolder("/sys/class/net");
}

void Application::SetNetworkReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride = reachability;
}

NetworkReachability Application::ReachabilityFromNetFolder(const fs::path& netFolder) {
    constexpr unsigned long loopbackFlag = 0x8; // IFF_LOOPBACK
    bool carrier = false;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop then ends
    // and the answer rests on what was found so far.
    for (fs::directory_iterator it(netFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path device = it->path();
        const auto flags = ReadSmallText(device / "flags");
        if (flags) {
            try {
                // The file holds hexadecimal text: "0x9" & 0x8 is nonzero and is skipped, "0x1003"
                // & 0x8 is zero and goes on. Text that does not parse is ignored, leaving
                // operstate to decide.
                if (std::stoul(std::string(Trimmed(*flags)), nullptr, 16) & loopbackFlag) continue;
            } catch (const std::exception&) {
            }
        } else if (device.filename() == "lo") {
            continue;
        }
        const auto state = ReadSmallText(device / "operstate");
        if (!state || Trimmed(*state) != "up") continue;

        const auto uevent = ReadSmallText(device / "uevent");
        // A modem is only remembered, since a later interface may still be a local network; any
        // other interface that is up settles the answer at once. The folder's order therefore does
        // not matter.
        if (uevent && uevent->find("DEVTYPE=wwan") != std::string::npos) carrier = true;
        else return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

int Application::systemMemorySizeMB() {
    // Tested before the static below, so an override is never cached and clearing it brings back
    // the real figure.
    if (memoryOverride) return *memoryOverride;
    // The machine's memory does not change while the game runs; read it once.
    static const int megabytes = [] {
        // A failed read is cached as well, so 0 then stays for the rest of the run.
        const auto text = ReadSmallText("/proc/meminfo");
        return text ? MemorySizeMBFromMeminfo(*text).value_or(0) : 0;
    }();
    return megabytes;
}

void Application::SetSystemMemorySizeOverride(std::optional<int> megabytes) { memoryOverride = megabytes; }

std::optional<int> Application::MemorySizeMBFromMeminfo(std::string_view meminfo) {
    constexpr std::string_view label = "MemTotal:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t lineEnd = meminfo.find('\n', at);
        if (lineEnd == std::string_view::npos) lineEnd = meminfo.size();
        std::string_view line = meminfo.substr(at, lineEnd - at);
        // Steps past the newline; after an unterminated last line this exceeds the size and ends
        // the loop.
        at = lineEnd + 1;
        if (!line.starts_with(label)) continue;

        line = Trimmed(line.substr(label.size()));
        uint64_t kilobytes = 0;
        std::size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
            // Capping at 2^50 on each digit keeps the next multiplication by ten within 64 bits,
            // however long the number is.
            kilobytes =
                std::min<uint64_t>(kilobytes * 10 + static_cast<uint64_t>(line[digits] - '0'), uint64_t{1} << 50);
            ++digits;
        }
        // digits is also where the unit starts. "MemTotal: 16384256 kB" leaves "kB" and yields
        // 16384256 / 1024 = 16000, rounded down; another unit or no number gives nullopt.
        if (digits == 0 || Trimmed(line.substr(digits)) != "kB") return std::nullopt;
        return static_cast<int>(std::min<uint64_t>(kilobytes / 1024, std::numeric_limits<int>::max()));
    }
    return std::nullopt;
}

} // namespace vq
