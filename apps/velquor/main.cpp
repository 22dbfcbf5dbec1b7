// velquor: the game.
//
//   velquor [--headless] [--data-dir DIR] [--assets DIR] [--seconds S | --frames N]
//           [--screenshot FILE.png --at SECONDS] [--size WxH] [--fullscreen] [--safe-area L,T,R,B]
//           [--play MODE:LEVEL [--vehicle N] [--course PREFAB]] [--bot] [--dev] [--verbose]
//
// Runs the frame loop at a fixed frame time of 1/60 s, from the start-up scene on, until the
// game quits, the given game time or frame count has run, or the process is asked to stop
// (Ctrl+C). Quitting saves, as the game does when the player closes it. A headless autopilot run
// also ends when its level (or, without --play, its first session) is over, or after 300 s of
// game time when it cannot get there.
//
// Without --headless the game opens its window and plays sound, with frames timed by the clock;
// when no window can be opened it runs headless. With --screenshot, a headless run draws the
// frame at the given game time offscreen into a PNG file and ends.

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/ClassDB.h"
#include "engine/render/GameView.h"
#include "engine/scene/World.h"
#include "game/core/RegisterTypes.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/DirectPlay.h"
#include "game/levelplay/LevelContent.h"
#include "game/menus/SessionAutopilot.h"

#include <glm/vec4.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr const char* usage =
    "usage: velquor [options]\n"
    "  --headless        run without a window or sound, as fast as the machine allows\n"
    "  --data-dir DIR    keep the save and preferences in DIR (not empty)\n"
    "                    (default: $VELQUOR_DATA_DIR, else $XDG_DATA_HOME/velquor,\n"
    "                    else ~/.local/share/velquor)\n"
    "  --assets DIR      read the game's content from DIR\n"
    "  --seconds S       stop after S seconds, 0 to 1000000 (headless: S x 60 frames,\n"
    "                    to the nearest frame)\n"
    "  --frames N        stop after N frames, 0 to 60000000\n"
    "  --screenshot FILE draw the frame at --at seconds of game time into FILE (PNG), then stop\n"
    "  --at S            game time of the screenshot, 0 to 3600 (default 0)\n"
    "  --size WxH        window or screenshot size in pixels (default 1280x720); a window\n"
    "                    is made to fit the screen\n"
    "  --fullscreen      open the window full screen (F11 or Alt+Enter switches)\n"
    "  --safe-area L,T,R,B  pretend to be a phone with a notch: the screen's left, top,\n"
    "                    right and bottom edges are unsafe for that many pixels (each 0 or\n"
    "                    more, leaving some of --size); drawn black with the notch shown\n"
    "  --play MODE:LEVEL start that level at once (mode 0 RAMP, 1 STUNT; levels from 0);\n"
    "                    a level the save has locked is a trial: the save keeps nothing of it\n"
    "  --vehicle N       drive vehicle N (from 0) in the level of --play (a locked one: a trial)\n"
    "  --course PREFAB   with --play, drive the course PREFAB (a path in the content, such as\n"
    "                    Prefabs/Courses/Props) with that level's record, as a trial\n"
    "  --bot             let the autopilot play. Without --play it plays a first session\n"
    "                    through the real buttons (title, privacy question, menus, level 1,\n"
    "                    home, the level selection again), one line per screen; with --play\n"
    "                    it drives that level. A headless run exits 0 only when the session\n"
    "                    held, or the level was completed (and paid); it gives up after\n"
    "                    300 s of game time. In the window, with --play, it drives on, level\n"
    "                    after level, and prints each level's outcome\n"
    "  --dev             turn the developer's debug keys on (F1 time x4, F2 time x1,\n"
    "                    F3 a car at the origin, F4 unlock the next level, F5 a log line)\n"
    "  --verbose         also write the debug lines of the console (props report their\n"
    "                    state on every frame: many lines)\n"
    "  --version         print the version and exit\n"
    "  --help            show this help\n"
    "exit codes: 0 done, 1 failed (see the message; for --bot, the level was not\n"
    "completed), 2 bad options\n";

constexpr double frameSeconds = 1.0 / 60.0;
constexpr double maxSeconds = 1'000'000; // --seconds: about eleven and a half days
constexpr long maxFrames = 60'000'000;   // --frames: the same at 60 frames a second
constexpr double maxScreenshotAt = 3600; // --at: an hour of game time
// A headless bot run ends after this much game time, finished or not: the longest level takes
// about 25 s of driving, plus the start show, a few retries and the level-complete panel.
constexpr double botGiveUpSeconds = 300;

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::string assetDir = VELQUOR_DEFAULT_ASSET_DIR;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    double at = 0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<glm::vec4> safeArea; // insets: left, top, right, bottom
    std::optional<std::pair<int, int>> play;
    int vehicle = -1;
    std::optional<std::string> course;
    bool bot = false;
    bool dev = false;
};

[[noreturn]] void BadUsage(const std::string& why) {
    std::cerr << "velquor: " << why << "\n" << usage;
    std::exit(2);
}

template <class T> T ParseNumber(std::string_view option, std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < T{0})
        BadUsage(std::string(option) + " needs a number of zero or more, not \"" + std::string(text) + "\"");
    return value;
}

// A length of time in seconds: finite, from 0 to `most`.
double ParseSeconds(std::string_view option, std::string_view text, double most) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 || value > most) {
        char range[64];
        std::snprintf(range, sizeof range, "%.0f", most);
        BadUsage(std::string(option) + " needs a number of seconds from 0 to " + range + ", not \"" +
                 std::string(text) + "\"");
    }
    return value;
}

// Four insets in pixels, "L,T,R,B", each a whole number from 0 to 8192.
glm::vec4 ParseInsets(std::string_view option, std::string_view text) {
    glm::vec4 insets{0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        int value = -1;
        const auto [next, ec] = std::from_chars(at, end, value);
        const bool last = i == 3;
        if (ec != std::errc() || value < 0 || value > 8192 || (last ? next != end : next == end || *next != ','))
            BadUsage(std::string(option) +
                     " needs LEFT,TOP,RIGHT,BOTTOM, four whole numbers of pixels from 0 to "
                     "8192, not \"" +
                     std::string(text) + "\"");
        insets[i] = static_cast<float>(value);
        at = next + 1;
    }
    return insets;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) BadUsage(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "velquor " << vq::Application::version() << "\n";
            std::exit(0);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            // An empty name would quietly fall back to the player's own data folder.
            options.dataDir = std::string(value());
            if (options.dataDir->empty()) BadUsage("--data-dir needs a folder, not an empty name");
        } else if (arg == "--assets") {
            options.assetDir = std::string(value());
        } else if (arg == "--seconds") {
            options.seconds = ParseSeconds(arg, value(), maxSeconds);
        } else if (arg == "--frames") {
            options.frames = ParseNumber<long>(arg, value());
            if (*options.frames > maxFrames) BadUsage("--frames must be " + std::to_string(maxFrames) + " or fewer");
        } else if (arg == "--screenshot") {
            options.screenshot = std::string(value());
        } else if (arg == "--at") {
            options.at = ParseSeconds(arg, value(), maxScreenshotAt);
        } else if (arg == "--size") {
            const std::string_view size = value();
            const size_t x = size.find('x');
            if (x == std::string_view::npos) BadUsage("--size needs WIDTHxHEIGHT, not \"" + std::string(size) + "\"");
            options.width = ParseNumber<int>(arg, size.substr(0, x));
            options.height = ParseNumber<int>(arg, size.substr(x + 1));
            if (options.width < 16 || options.height < 16 || options.width > 8192 || options.height > 8192)
                BadUsage("--size must be between 16x16 and 8192x8192");
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--safe-area") {
            options.safeArea = ParseInsets(arg, value());
        } else if (arg == "--play") {
            const std::string_view pick = value();
            const size_t colon = pick.find(':');
            if (colon == std::string_view::npos) BadUsage("--play needs MODE:LEVEL, not \"" + std::string(pick) + "\"");
            options.play = std::make_pair(ParseNumber<int>(arg, pick.substr(0, colon)),
                                          ParseNumber<int>(arg, pick.substr(colon + 1)));
        } else if (arg == "--vehicle") {
            options.vehicle = ParseNumber<int>(arg, value());
        } else if (arg == "--course") {
            options.course = std::string(value());
            if (options.course->empty()) BadUsage("--course needs a prefab path, not an empty name");
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--verbose") {
            vq::Debug::SetDebugOn(true);
        } else {
            BadUsage("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (options.seconds && options.frames) BadUsage("give --seconds or --frames, not both");
    if (options.screenshot && !options.headless) BadUsage("--screenshot needs --headless");
    if (options.vehicle >= 0 && !options.play) BadUsage("--vehicle needs --play");
    if (options.course && !options.play) BadUsage("--course needs --play");
    if (const auto& a = options.safeArea; a && (a->x + a->z >= options.width || a->y + a->w >= options.height))
        BadUsage("--safe-area must leave part of the " + std::to_string(options.width) + "x" +
                 std::to_string(options.height) + " screen safe");
    return options;
}

extern "C" void OnStopSignal(int) { vq::Application::Quit(); }

// "Cannot use" a folder given on the command line, with the system's reason; empty when it can be used.
std::string FolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (!std::filesystem::exists(status)) return "it does not exist";
    if (!std::filesystem::is_directory(status)) return "it is not a folder";
    return {};
}

// Game time as the failure line gives it: to a hundredth, without trailing zeros ("300", "2.5").
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

int Run(Options& options) {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A write past the file-size limit fails (EFBIG) and is reported by whoever wrote, instead
    // of the signal ending the game with the save half done.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::filesystem::path dataFolder = vq::ResolveDataFolder(options.dataDir);
    std::string error;
    if (!vq::EnsureDirectory(dataFolder, &error)) {
        std::cerr << "velquor: cannot use the data folder " << dataFolder << ": " << error << "\n";
        return 1;
    }
    vq::Application::SetDeveloperMode(options.dev);
    if (options.safeArea) vq::Screen::SetCutOutInsets(*options.safeArea);
    vq::SetPersistentDataPath(dataFolder);
    vq::Preferences::Open(vq::PreferencesFileIn(dataFolder));

    if (const std::string why = FolderProblem(options.assetDir); !why.empty()) {
        std::cerr << "velquor: cannot use the content folder " << std::filesystem::path(options.assetDir) << ": " << why
                  << "\n";
        return 1;
    }

    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::AssetCatalogue assets(options.assetDir, classes);

    // The window (or, for a screenshot, an offscreen surface) and the sound device.
    std::unique_ptr<vq::GameView> view;
    if (!options.headless || options.screenshot) {
        vq::Display::Options display;
        display.width = options.width;
        display.height = options.height;
        display.fullscreen = options.fullscreen;
        display.offscreen = options.headless;
        view = std::make_unique<vq::GameView>();
        std::string why;
        if (!view->Open(display, &why)) {
            view.reset();
            if (options.screenshot) {
                std::cerr << "velquor: cannot draw offscreen: " << why << "\n";
                return 1;
            }
            std::cerr << "velquor: no window (" << why << "); running headless (stop with Ctrl+C)\n";
            options.headless = true;
        }
    }
    if (!options.headless) vq::Audio::OpenDevice();

    // Headless frames are counted rather than their times added up, which drifts over a long run.
    const long secondsFrames = options.seconds ? std::llround(*options.seconds / frameSeconds) : -1;
    const bool botRun = options.bot && options.headless && !options.screenshot;
    const long botFrames = std::llround(botGiveUpSeconds / frameSeconds);

    long framesRun = 0;
    double gameSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        vq::World world(&assets);
        if (!world.LoadSceneNow(0)) {
            std::cerr << "velquor: the start-up scene did not load; see the lines above\n";
            return 1;
        }
        if (options.play) {
            world.Frame(frameSeconds); // the start-up services start
            ++framesRun;
            std::string why;
            if (options.course) vq::SetCourseOverride(*options.course);
            if (!vq::PlayLevelDirectly(world, options.play->first, options.play->second, options.vehicle, &why)) {
                std::cerr << "velquor: cannot play " << options.play->first << ":" << options.play->second << ": "
                          << why << "\n";
                return 2;
            }
        }
        // With a level to play the autopilot drives that level; without one it plays a first
        // session from the title screen on, through the menus.
        const bool session = options.bot && !options.play;
        if (session) {
            vq::SessionAutopilot::printLines = true;
            vq::AddSessionAutopilot(world);
        } else if (options.bot) {
            vq::AddBotDriver(world);
        }
        if (options.screenshot) {
            // Frames at the fixed frame time up to the moment asked for; a game paused before then
            // is shot when a minute of frames has passed.
            const long lastFrame = std::llround((options.at + 60) / frameSeconds);
            while (!vq::Application::quitRequested() && world.time.time + 1e-9 < options.at && framesRun < lastFrame) {
                world.Frame(frameSeconds);
                ++framesRun;
            }
            std::string why;
            if (!view->Screenshot(world, *options.screenshot, &why)) {
                std::cerr << "velquor: " << why << "\n";
                return 1;
            }
            std::cerr << "velquor: wrote " << *options.screenshot << " at " << world.time.time << " s\n";
        } else if (view) {
            // The windowed game: frames timed by the clock (at most 0.1 s each), drawn at the
            // end of every frame.
            world.render = [&] { view->Frame(world); };
            view->display.onFocus = [&](bool focused) { world.SendApplicationFocus(focused); };
            auto last = std::chrono::steady_clock::now();
            bool botLineShown = false; // the autopilot drives on; each level's outcome is said once
            while (!vq::Application::quitRequested()) {
                if (options.frames && framesRun >= *options.frames) break;
                if (options.seconds && world.time.unscaledTime + 1e-9 >= *options.seconds) break;
                if (!view->display.PumpEvents()) break;
                const auto now = std::chrono::steady_clock::now();
                const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
                last = now;
                world.Frame(dt > 0 ? dt : frameSeconds);
                view->display.Present();
                ++framesRun;
                if (options.bot && !session && vq::BotDriver::outcome.finished != botLineShown) {
                    botLineShown = vq::BotDriver::outcome.finished;
                    if (botLineShown) {
                        std::fprintf(stdout, "%s\n", vq::BotDriver::outcome.Line().c_str());
                        std::fflush(stdout);
                    }
                }
                // Where vsync does not hold the frame back, keep to about 144 frames a second.
                const auto spent = std::chrono::steady_clock::now() - now;
                if (spent < std::chrono::microseconds(6900))
                    std::this_thread::sleep_for(std::chrono::microseconds(6900) - spent);
            }
            world.render = nullptr;
            view->display.onFocus = nullptr;
        } else {
            // Counted in frames, so a paused game still ends on time.
            while (!vq::Application::quitRequested()) {
                if (session ? vq::SessionAutopilot::outcome.finished : options.bot && vq::BotDriver::outcome.finished)
                    break;
                if (botRun && framesRun >= botFrames) break;
                if (options.frames && framesRun >= *options.frames) break;
                if (secondsFrames >= 0 && framesRun >= secondsFrames) break;
                world.Frame(frameSeconds);
                ++framesRun;
            }
        }
        world.SendApplicationQuit();
        gameSeconds = world.time.time;
    }
    vq::Preferences::Save();
    vq::Audio::CloseDevice();
    view.reset();

    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stdout, "velquor: ran %ld frames (%.2f s of game time) in %.2f s\n", framesRun, gameSeconds,
                 realSeconds);
    if (botRun && !options.play) {
        const vq::SessionOutcome& out = vq::SessionAutopilot::outcome;
        if (!out.finished) {
            std::fprintf(stdout, "first session unfinished after %s s of game time: waiting for %s\n",
                         SecondsText(framesRun * frameSeconds).c_str(), out.waitingFor.c_str());
            return 1;
        }
        return out.succeeded ? 0 : 1;
    }
    if (botRun) {
        const vq::BotOutcome& out = vq::BotDriver::outcome;
        if (!out.finished) {
            std::fprintf(stdout, "%s\n", out.UnfinishedLine(SecondsText(framesRun * frameSeconds)).c_str());
            return 1;
        }
        std::fprintf(stdout, "%s\n", out.Line().c_str());
        const bool paidAsExpected = out.coinsPaid > 0 || !out.paymentExpected;
        return out.completed && paidAsExpected ? 0 : 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    try {
        return Run(options);
    } catch (const std::filesystem::filesystem_error& e) {
        // The start-up path asks for error codes; this is the last word on anything that still throws.
        std::cerr << "velquor: " << e.code().message();
        if (!e.path1().empty()) std::cerr << ": " << e.path1();
        std::cerr << "\n";
        return 1;
    }
}
