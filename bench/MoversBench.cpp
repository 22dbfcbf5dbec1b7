// A level's moving scenery: 200 pistons, 200 sliding and spinning platforms and 200 righting
// crates, advanced by one frame each. What the frame costs per prop, and what it allocates.

#include "bench/AllocationCount.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/props/Lerp.h"
#include "game/props/PistonMovement.h"
#include "game/props/RegisterTypes.h"
#include "game/props/Translate.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace vq;

// Builds 600 props under one offset root, 200 each of pistons, platforms and crates, and times
// whole world frames. The end markers are children of the same root as the props, so both are
// placed in the same local space. Sixty frames run before the allocation count is first read,
// which keeps start-up allocations out of the result.
void BM_MoversOneFrame(benchmark::State& state) {
    ClassDB classes;
    RegisterPropsTypes(classes);
    World world(classes);
    Transform* level = world.CreateGameObject("Level")->transform();
    level->localPosition = {800, 40, -600}; // props sit under the level's root, far out
    constexpr int perKind = 200;
    for (int i = 0; i < perKind; ++i) {
        const float x = static_cast<float>(i) * 3;
        auto marker = [&](glm::vec3 at) {
            Transform* t = world.CreateGameObject("End", level)->transform();
            t->localPosition = at;
            return t;
        };
        GameObject* hammer = world.CreateGameObject("Hammer", level);
        hammer->transform()->localPosition = {x, 0, 0};
        auto* piston = hammer->AddComponent<PistonMovement>();
        piston->endPos = marker({x, 4, 0});
        // The wait cycles through 0.2, 0.3, 0.4, 0.5 and 0.6 by index, so neighbouring pistons do
        // not share one rhythm; piston 7 gets 0.4.
        piston->stayTime = 0.2f + static_cast<float>(i % 5) * 0.1f;
        GameObject* slab = world.CreateGameObject("Platform", level);
        slab->transform()->localPosition = {x, 0, 10};
        auto* slider = slab->AddComponent<Translate>();
        // The marker differs from the slab's start only in z, 10 to 18, which matches alongZ.
        slider->end = marker({x, 0, 18});
        slider->alongZ = true;
        slider->speed = 3;
        slider->stayTime = 0.5f;
        slider->rotationSpeed = 40;
        GameObject* crate = world.CreateGameObject("Crate", level);
        crate->transform()->localPosition = {x, 0, 30};
        // The pitch runs from 0 to 39 and repeats, so crates 0, 40, 80, 120 and 160 start with no
        // tilt.
        crate->transform()->SetRotation(FromPitchYawRoll({static_cast<float>(i % 40), 0, 0}));
        crate->AddComponent<Lerp>()->movementTime = 1000;
    }
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60); // started, and the scheduler's lists grown
    const long before = bench::AllocationCount();
    for (auto _ : state) world.Frame(1.0 / 60);
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    // A rate that is then inverted gives seconds per prop, which the console prints with a nano
    // suffix: a frame of 60 us over 600 props shows as 100n.
    state.counters["ns_per_prop"] = benchmark::Counter(static_cast<double>(state.iterations()) * 3 * perKind,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoversOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
