// The menu scene: ready from its content (the scene and every panel in it parsed, built and
// through its first frame), with the catalogue cold (a fresh start) and warm (a return from a
// level); and one dialog opened over it and laid out. Aims: menu ready under 50 ms, a panel
// under 2 ms.

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataFolder.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/core/RegisterTypes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::filesystem::path BenchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velquor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    vq::SetPersistentDataPath(pattern);
    return pattern;
}

void BM_MenuSceneReady(benchmark::State& state) {
    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::Audio::UseNullBackend();
    const bool warm = state.range(0) != 0;
    const std::filesystem::path dir = BenchDataFolder();
    std::unique_ptr<vq::AssetCatalogue> assets;
    std::unique_ptr<vq::World> world;
    // The start-up scene in place, as when the shell loads the menu; cold: nothing of the menu
    // read yet; warm: the menu was built once before (a return from a level).
    auto fresh = [&] {
        world.reset();
        assets = std::make_unique<vq::AssetCatalogue>(VELQUOR_DEFAULT_ASSET_DIR, classes);
        world = std::make_unique<vq::World>(assets.get());
        world->LoadSceneNow(0);
        world->Frame(1.0 / 60);
        if (warm) world->LoadSceneNow(1);
    };
    fresh();
    vq::UiSystem ui;
    bool ready = true;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        ready = world->LoadSceneNow(1) && ready;
        world->Frame(1.0 / 60);
        ui.Layout(*world, {1920, 1080});
        benchmark::DoNotOptimize(ui.elements().size());
    }
    state.counters["ready"] = ready && world->Find("Menu/Main") ? 1 : 0;
    state.counters["objects"] = static_cast<double>(world->AllObjects().size());
    world.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuSceneReady)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenMenuPanel(benchmark::State& state) {
    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::Audio::UseNullBackend();
    const std::filesystem::path dir = BenchDataFolder();
    vq::AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, classes);
    vq::World world(&assets);
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60);
    world.LoadSceneNow(1);
    world.Frame(1.0 / 60);
    vq::UiSystem ui;
    bool opened = true;
    for (auto _ : state) {
        vq::GameObject* panel = assets.Instantiate("UI/LevelDetail", world);
        opened = opened && panel;
        world.Frame(1.0 / 60);
        ui.Layout(world, {1920, 1080});
        state.PauseTiming();
        if (panel) world.Destroy(panel);
        world.Frame(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["opened"] = opened ? 1 : 0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenMenuPanel)->Unit(benchmark::kMicrosecond);

} // namespace
