// The per-frame cost of the hazards that work every frame: 200 fans turning, and 200 ray sensors
// driving over a road (both rays cast each frame), one frame of each; and their allocations.

#include "bench/AllocationCount.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/props/Fan.h"
#include "game/props/RayCast.h"
#include "packages/camerashake/CameraShaker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vq;

constexpr int kProps = 200;

template <class T> void RunFrames(benchmark::State& state, World& world, const std::vector<T*>& props) {
    world.Frame(1.0 / 60); // started, and the physics world built
    world.time.deltaTime = 1.0 / 60;
    const long before = bench::AllocationCount();
    for (auto _ : state)
        for (T* p : props) p->Update();
    const long allocated = bench::AllocationCount() - before;
    const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
    state.counters["props"] = kProps;
}

void BM_FansOneFrame(benchmark::State& state) {
    World world;
    std::vector<Fan*> fans;
    for (int i = 0; i < kProps; ++i) {
        Fan* fan = world.CreateGameObject("Fan")->AddComponent<Fan>();
        fan->speed = 90.0f + static_cast<float>(i);
        fans.push_back(fan);
    }
    RunFrames(state, world, fans);
}
BENCHMARK(BM_FansOneFrame)->Unit(benchmark::kMicrosecond);

void BM_RaySensorsOneFrame(benchmark::State& state) {
    World world;
    // A road of 20 pieces with the sensors spread along it, each 1 m above it.
    for (int i = 0; i < 20; ++i) {
        GameObject* piece = world.CreateGameObject("Road");
        piece->transform()->localPosition = {0, -0.3f, 40.0f * static_cast<float>(i)};
        piece->AddComponent<BoxCollider>()->size = {10, 0.6f, 40};
    }
    world.CreateGameObject("Camera")->AddComponent<CameraShaker>();
    std::vector<RayCast*> sensors;
    for (int i = 0; i < kProps; ++i) {
        GameObject* go = world.CreateGameObject("Sensor");
        go->transform()->localPosition = {0, 1, 4.0f * static_cast<float>(i)};
        auto* sensor = go->AddComponent<RayCast>();
        sensor->raycastLenght = 2;
        sensors.push_back(sensor);
    }
    RunFrames(state, world, sensors);
}
BENCHMARK(BM_RaySensorsOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
