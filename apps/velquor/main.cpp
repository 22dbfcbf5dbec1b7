// velquor: the game.
//
//   velquor [--headless] [--data-dir DIR] [--assets DIR] [--seconds S | --frames N]
//
// Runs the frame loop at a fixed frame time of 1/60 s, from the start-up scene on, until the
// game quits, the given game time or frame count has run, or the process is asked to stop
// (Ctrl+C). Quitting saves, as the game does when the player closes it.

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/World.h"
#include "game/core/RegisterTypes.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "usage: velquor [options]\n"
    "  --headless        run without a window or sound, as fast as the machine allows\n"
    "  --data-dir DIR    keep the save and preferences in DIR\n"
    "                    (default: $VELQUOR_DATA_DIR, else $XDG_DATA_HOME/velquor,\n"
    "                    else ~/.local/share/velquor)\n"
    "  --assets DIR      read the game's content from DIR\n"
    "  --seconds S       stop after S seconds (S x 60 frames)\n"
    "  --frames N        stop after N frames\n"
    "  --version         print the version and exit\n"
    "  --help            show this help\n";

constexpr double frameSeconds = 1.0 / 60.0;

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::string assetDir = VELQUOR_DEFAULT_ASSET_DIR;
    std::optional<double> seconds;
    std::optional<long> frames;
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
            options.dataDir = std::string(value());
        } else if (arg == "--assets") {
            options.assetDir = std::string(value());
        } else if (arg == "--seconds") {
            options.seconds = ParseNumber<double>(arg, value());
        } else if (arg == "--frames") {
            options.frames = ParseNumber<long>(arg, value());
        } else {
            BadUsage("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (options.seconds && options.frames) BadUsage("give --seconds or --frames, not both");
    return options;
}

extern "C" void OnStopSignal(int) { vq::Application::Quit(); }

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    if (!options.headless)
        std::cerr << "velquor: this build draws no window yet; running headless (stop with Ctrl+C)\n";

    const std::filesystem::path dataFolder = vq::ResolveDataFolder(options.dataDir);
    std::string error;
    if (!vq::EnsureDirectory(dataFolder, &error)) {
        std::cerr << "velquor: cannot use the data folder " << dataFolder << ": " << error << "\n";
        return 1;
    }
    vq::SetPersistentDataPath(dataFolder);
    vq::Preferences::Open(vq::PreferencesFileIn(dataFolder));

    if (!std::filesystem::is_directory(options.assetDir)) {
        std::cerr << "velquor: the content folder " << options.assetDir << " does not exist\n";
        return 1;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    vq::RegisterGameTypes(vq::ClassDB::Instance());
    vq::AssetCatalogue assets(options.assetDir);
    long framesRun = 0;
    double gameSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        vq::World world(&assets);
        if (!world.LoadSceneNow(0)) {
            std::cerr << "velquor: the start-up scene did not load; see the lines above\n";
            return 1;
        }
        while (!vq::Application::quitRequested()) {
            if (options.frames && framesRun >= *options.frames) break;
            // Counted on the frame clock, so a paused game still ends on time.
            if (options.seconds && world.time.unscaledTime + 1e-9 >= *options.seconds) break;
            world.Frame(frameSeconds);
            ++framesRun;
        }
        world.SendApplicationQuit();
        gameSeconds = world.time.time;
    }
    vq::Preferences::Save();

    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stdout, "velquor: ran %ld frames (%.2f s of game time) in %.2f s\n", framesRun, gameSeconds,
                 realSeconds);
    return 0;
}
