// One frame of a level's living scenery: 200 pulsing lights, 200 scrolling belts and 200 spinners,
// with one physics step in the frame (the scroll and the spin run per step). Aims: under a
// microsecond per prop (ns_per_prop, the whole frame of the world divided by its props) and no
// allocation at all (allocs_per_frame counts every operator new of the loop).

#include "bench/AllocationCount.h"
#include "engine/reflect/ClassDB.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/props/AnimateMaterial.h"
#include "game/props/Lighting.h"
#include "game/props/RegisterTypes.h"
#include "game/props/RotateAlways.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace vq;

void BM_EffectsFrame(benchmark::State& state) {
    ClassDB classes;
    RegisterPropsTypes(classes);
    World world(classes);
    constexpr int kEach = 200;
    for (int i = 0; i < kEach; ++i) {
        GameObject* lamp = world.CreateGameObject("Lamp");
        lamp->AddComponent<Light>()->intensity = 0.5f;
        auto* l = lamp->AddComponent<Lighting>();
        l->flashingFlg = true;
        l->minLight = 0.2f;
        l->maxLight = 0.8f;
        l->revOnTime = 0.1f;

        GameObject* belt = world.CreateGameObject("Belt");
        belt->AddComponent<MeshRenderer>()->pattern = TexturePattern::Arrows;
        belt->AddComponent<AnimateMaterial>();

        auto* spin = world.CreateGameObject("Spinner")->AddComponent<RotateAlways>();
        spin->xRotation = spin->yRotation = spin->zRotation = true;
    }
    const double frame = 0.02;                       // one physics step a frame
    for (int i = 0; i < 10; ++i) world.Frame(frame); // starts, and the reversals done
    const long before = bench::AllocationCount();
    for (auto _ : state) world.Frame(frame);
    const long allocated = bench::AllocationCount() - before;
    const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / iterations;
    state.counters["ns_per_prop"] =
        benchmark::Counter(iterations * 3 * kEach, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
