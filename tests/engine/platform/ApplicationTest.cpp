/*
 * Exercises the static Application calls for links, network state and memory size. The first link
 * test runs a table through IsOpenableURL; the later ones use a fixture that installs a recording
 * handler and compare what OpenURL returns, hands on and logs. The network test builds small
 * interface folders on disk and the memory test passes its text in directly, so neither result
 * depends on the machine running it. The link handler outlives a single test, which is why the
 * fixture has to clear it each time.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Console.h"
#include "tests/engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::WriteText;

// ---------------------------------------------------------------------------------------------
// Links

TEST(OpenURL, OnlyPlainWebAndMailLinksAreOpenable) {
    struct Case {
        // A std::string rather than a C string, because one case holds a NUL byte and another is
        // built at run time.
        std::string url;
        bool openable;
    };
    // Each refused link breaks one rule: no host or address, another scheme, a space or control
    // character, a character that must be escaped, a broken percent escape, or excessive length.
    // The NUL case needs its explicit length of 25 (24 characters up to the slash, then the NUL);
    // without it the string would end at the slash and be an openable link. The last case uses
    // only acceptable characters, so its 9000 letters alone cause the refusal.
    const std::vector<Case> cases = {
        {"https://velquor.example/privacy", true},
        {"http://velquor.example", true},
        {"HTTPS://Velquor.Example/Privacy", true},
        {"https://velquor.example/p?lang=en&x=1#top", true},
        {"https://velquor.example/a%20b", true},
        {"https://[2001:db8::1]:8080/", true},
        {"mailto:support@velquor.example", true},
        {"mailto:support@velquor.example?subject=Hi%21", true},

        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://?q", false},
        {"mailto:", false},
        {"https:velquor.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"ftp://velquor.example/", false},
        {"velquor.example", false},
        {"/usr/bin/xterm", false},
        {"-e https://velquor.example", false},
        {" https://velquor.example", false},
        {"https://velquor.example/a b", false},
        {"https://velquor.example/\t", false},
        {"https://velquor.example/\nrm -rf ~", false},
        {std::string("https://velquor.example/\0x", 25), false},
        {"https://velquor.example/`reboot`", false},
        {"https://velquor.example/|sh", false},
        {"https://velquor.example/>out", false},
        {"https://velquor.example/<in", false},
        {"https://velquor.example/\"x\"", false},
        {"https://velquor.example/\\x", false},
        {"https://velquor.example/{x}", false},
        {"https://velquor.example/^", false},
        {"https://velquor.example/caf\xc3\xa9", false},
        {"https://velquor.example/%", false},
        {"https://velquor.example/%2", false},
        {"https://velquor.example/%zz", false},
        {"https://velquor.example/" + std::string(9000, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableURL(c.url), c.openable) << "link: " << c.url;
}

class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is copied into a string, since it need not outlive the handler call. The lambda
        // keeps a pointer to this fixture, so it must not stay installed after the test.
        Application::SetOpenURLHandler([this](std::string_view url) {
            handed.emplace_back(url);
            return handlerResult;
        });
    }
    // Drops the lambda before the members it writes to are destroyed; a later OpenURL would
    // otherwise reach a dead object.
    void TearDown() override { Application::SetOpenURLHandler({}); }

    std::vector<std::string> handed;
    // What the handler answers. A test sets it to false to play a link that was accepted but could
    // not be opened.
    bool handlerResult = true;
    ConsoleCapture console;
};

TEST_F(OpenURLTest, AcceptedLinksReachTheHandlerUnchanged) {
    // The characters &, ', ;, $ and the parentheses mean something to a shell, so the equality
    // below also shows that nothing is quoted, escaped or split on the way to the handler.
    const std::string url = "https://velquor.example/p?a=1&b='2';c=$(x)";
    EXPECT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(handed, std::vector<std::string>{url});
    EXPECT_EQ(Application::lastOpenedURL(), url);

    handlerResult = false; // the handler could not open it
    EXPECT_FALSE(Application::OpenURL("mailto:support@velquor.example"));
    // The second entry proves that the false result came from the handler and not from a refusal.
    // Such a failure adds no console line of its own.
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(OpenURLTest, RefusedLinksNeverReachTheHandlerAndLogOneLine) {
    // One accepted link first, so that the last check can tell "left alone by refusals" from
    // "never set".
    ASSERT_TRUE(Application::OpenURL("https://velquor.example/ok"));
    handed.clear();

    for (std::string_view bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://x.example/a b",
                                 "https://x.example/\nInjected line\x1b[2J"}) {
        console.Clear();
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        // Asserted rather than expected, because the next checks index the first line.
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].level, LogLevel::Error);
        // A hostile link cannot break the console into extra lines or send terminal codes.
        EXPECT_EQ(console.Lines()[0].text.find_first_of("\n\r\x1b"), std::string::npos);
    }
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(Application::lastOpenedURL(), "https://velquor.example/ok");
}

// ---------------------------------------------------------------------------------------------
// Network

struct Interface {
    std::string name;
    // An empty optional means the file is not created at all, which is a different case from a
    // file with unusable text.
    std::optional<std::string> flags, operstate, uevent;
};

// Lays the files out as Linux does under /sys/class/net, one folder for each interface. With an
// empty list the net folder still exists, which keeps "no interfaces" apart from the absent folder
// tested last.
void MakeNetFolder(const fs::path& net, const std::vector<Interface>& interfaces) {
    fs::create_directories(net);
    for (const Interface& i : interfaces) {
        fs::create_directories(net / i.name);
        if (i.flags) WriteText(net / i.name / "flags", *i.flags);
        if (i.operstate) WriteText(net / i.name / "operstate", *i.operstate);
        if (i.uevent) WriteText(net / i.name / "uevent", *i.uevent);
    }
}

TEST(Reachability, UpInterfacesDecideAndLoopbackAndModemsAreSetApart) {
    using R = NetworkReachability;
    // In Linux interface flags 0x1 is "up" and 0x8 is "loopback". Both 0x9 and 0x49 contain 0x8,
    // while 0x1003 and 0x1091 do not.
    const Interface loUp{"lo", "0x9\n", "unknown\n", std::nullopt};
    // The state is "up" and there are no flags, so only the name can rule this one out.
    const Interface loNoFlags{"lo", std::nullopt, "up\n", std::nullopt};
    const Interface loopbackOtherName{"lo2", "0x49\n", "up\n", std::nullopt};
    const Interface ethUp{"eth0", "0x1003\n", "up\n", "INTERFACE=eth0\nIFINDEX=2\n"};
    // Has the same flags as ethUp, including the "up" bit, so the different result must come from
    // operstate.
    const Interface ethDown{"eth0", "0x1003\n", "down\n", "INTERFACE=eth0\n"};
    const Interface wifiUp{"wlan0", "0x1003\n", "up\n", "DEVTYPE=wlan\nINTERFACE=wlan0\n"};
    const Interface modemUp{"wwan0", "0x1091\n", "up\n", "DEVTYPE=wwan\nINTERFACE=wwan0\n"};
    const Interface modemDown{"wwan0", "0x1091\n", "down\n", "DEVTYPE=wwan\n"};
    const Interface noState{"eth1", "0x1003\n", std::nullopt, std::nullopt};
    const Interface badFlags{"eth2", "garbage", "up", std::nullopt};

    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        R expected;
    };
    // A running local network wins over a running modem; the modem decides only when nothing else
    // but loopback is up. An interface without an operstate file does not count as up, whereas bad
    // flags merely fail to mark it as loopback.
    const std::vector<Case> cases = {
        {"no interfaces", {}, R::NotReachable},
        {"loopback only", {loUp}, R::NotReachable},
        {"loopback known by name when flags are missing", {loNoFlags}, R::NotReachable},
        {"loopback known by flags whatever its name", {loopbackOtherName}, R::NotReachable},
        {"wired up", {loUp, ethUp}, R::ReachableViaLocalAreaNetwork},
        {"wired down", {loUp, ethDown}, R::NotReachable},
        {"wifi up", {wifiUp}, R::ReachableViaLocalAreaNetwork},
        {"modem up alone", {loUp, modemUp}, R::ReachableViaCarrierDataNetwork},
        {"modem down", {modemDown}, R::NotReachable},
        {"modem and wifi up", {modemUp, wifiUp}, R::ReachableViaLocalAreaNetwork},
        {"no operstate", {noState}, R::NotReachable},
        {"unreadable flags do not hide an up interface", {badFlags}, R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case. The path is the same every time, but the folder is emptied, so
        // no interface carries over from the case before.
        ScratchFolder folder;
        MakeNetFolder(folder / "net", c.interfaces);
        EXPECT_EQ(Application::ReachabilityFromNetFolder(folder / "net"), c.expected);
    }
    ScratchFolder folder;
    EXPECT_EQ(Application::ReachabilityFromNetFolder(folder / "absent"), R::NotReachable);
}

// ---------------------------------------------------------------------------------------------
// Memory

TEST(Meminfo, MemTotalInMegabytes) {
    struct Case {
        const char* name;
        std::string_view text;
        // Empty when the text gives no usable total, so a caller can tell that from a size of 0.
        std::optional<int> megabytes;
    };
    // Kilobytes are divided by 1024 and rounded down: 16318480 / 1024 is 15936.02, giving 15936,
    // and 2047 kB gives 1. A number too large for the result is pinned to the largest int instead
    // of wrapping. The label must match in full and the unit must be kB, or there is no result.
    const std::vector<Case> cases = {
        {"typical", "MemTotal:       16318480 kB\nMemFree:         1234567 kB\n", 15936},
        {"not the first line", "MemFree: 1 kB\nMemTotal: 2097152 kB\n", 2048},
        {"no final newline", "MemTotal: 4194304 kB", 4096},
        {"CRLF lines", "MemTotal:\t1048576 kB\r\nMemFree: 1 kB\r\n", 1024},
        {"rounds down", "MemTotal: 2047 kB\n", 1},
        {"too large for an int", "MemTotal: 99999999999999999999999 kB\n", std::numeric_limits<int>::max()},
        {"empty", "", std::nullopt},
        {"no MemTotal", "MemFree: 1024 kB\nSwapTotal: 2048 kB\n", std::nullopt},
        {"similar label", "MemTotalish: 1024 kB\n", std::nullopt},
        {"no number", "MemTotal: kB\n", std::nullopt},
        {"not a number", "MemTotal: lots kB\n", std::nullopt},
        {"negative", "MemTotal: -1024 kB\n", std::nullopt},
        {"no unit", "MemTotal: 1048576\n", std::nullopt},
        {"other unit", "MemTotal: 1024 MB\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::MemorySizeMBFromMeminfo(c.text), c.megabytes) << c.name;
}

} // namespace
} // namespace vq
