// A headless autopilot run of each test level, from the game scene's load to the completion:
// game seconds simulated per wall second (aim: 200 or more on one core) and the peak memory.

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataFolder.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/World.h"
#include "game/core/RegisterTypes.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/DirectPlay.h"
#include "game/levelplay/StartAnimationHandler.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Plays one level per iteration with the bot driving, stepping the world by a fixed 1/60 s as fast
// as the processor allows. Each iteration resets the static flags and builds a new catalogue and
// world, loads scene 0, starts the level and then runs frames until the bot reports an outcome.
// Only that last loop feeds the speed counter, while the benchmark's own time also includes the
// loading.
void BM_AutopilotLevelRun(benchmark::State& state) {
    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::Audio::UseNullBackend();
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    double game = 0, wall = 0;
    bool completed = true;
    // mkdtemp writes the final name over the X's in place, so the string must be writable and keep
    // its six X's at the end.
    std::string pattern = (std::filesystem::temp_directory_path() / "velquor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        vq::SetPersistentDataPath(dir);
        // These statics outlive the world. A finished outcome left from the previous iteration
        // would end the loop below before its first frame.
        vq::StartAnimationHandler::skipped = false;
        vq::BotDriver::outcome = {};
        vq::AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, classes);
        vq::World world(&assets);
        world.LoadSceneNow(0);
        world.Frame(1.0 / 60);
        vq::PlayLevelDirectly(world, mode, level, 0, nullptr);
        vq::AddBotDriver(world);
        const auto started = std::chrono::steady_clock::now();
        // The cap of 300 game seconds, about 18,000 frames, ends a run whose bot never finishes.
        const double from = world.time.time;
        while (!vq::BotDriver::outcome.finished && world.time.time < from + 300) world.Frame(1.0 / 60);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        game += world.time.time - from;
        completed = completed && vq::BotDriver::outcome.completed;
    }
    std::filesystem::remove_all(dir);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so a later level
    // also shows the peak of those run before it.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["completed"] = completed ? 1 : 0;
}
BENCHMARK(BM_AutopilotLevelRun)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

} // namespace
