// 1,000 running tweens (endless back-and-forth moves on 1,000 objects) advanced by one frame.

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "packages/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vq;

void BM_ThousandTweensOneFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = world.CreateGameObject("Prop");
        // Durations run from 1.0 to 1.6 seconds in seven steps (i = 9 gives 9 % 7 = 2, so 1.2
        // seconds), which keeps the thousand moves from turning round in the same frame.
        tween::Move(*go->transform(), {static_cast<float>(i), 5, 0}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(tween::Ease::InOutSine)
            .SetLoops(-1, tween::LoopType::Yoyo);
    }
    // Untimed: first-frame work stays out of the measured loop.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["tweens"] = tween::Count(world);
}
BENCHMARK(BM_ThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
