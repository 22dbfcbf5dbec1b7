// One frame of the garage's camera rig: the orbit camera's late update (smoothing and its one
// line-of-sight ray, here against a wall on a blocking layer among a hundred other colliders), the
// hand orbit's read of the input and the turntable's step. Aims: a few microseconds a frame and
// no allocation at all; allocs_per_frame counts every operator new of the loop.

#include "bench/AllocationCount.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"
#include "game/cameras/CemaraInGarage.h"
#include "game/cameras/GarageCameraDrag.h"
#include "game/cameras/VehicleSelCameraHandler.h"
#include "game/core/RegisterTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace vq;

void BM_GarageCameraFrame(benchmark::State& state) {
    ClassDB classes;
    RegisterGameTypes(classes);
    World world(classes);
    Input::Reset();
    for (int i = 0; i < 100; ++i) {
        GameObject* prop = world.CreateGameObject("Prop");
        prop->transform()->SetPosition({static_cast<float>(i % 10) * 5.0f - 25, 0, static_cast<float>(i / 10) * 5.0f});
        prop->AddComponent<BoxCollider>();
    }
    constexpr int kScenery = 8;
    GameObject* wall = world.CreateGameObject("Wall");
    wall->layer = kScenery;
    wall->transform()->SetPosition({0, 1.5f, -2});
    wall->AddComponent<BoxCollider>()->size = {6, 6, 0.2f};

    Transform* spot = world.CreateGameObject("Spot")->transform();
    GameObject* rig = world.CreateGameObject("GarageCamera");
    rig->transform()->SetPosition({0, 1, 0});
    rig->transform()->SetRotation(YawPitchRotation(10, 20));
    world.CreateGameObject("Lens", rig->transform())->transform()->localPosition = {0, 0, -6};
    auto* orbit = rig->AddComponent<VehicleSelCameraHandler>();
    orbit->target = spot;
    orbit->lineOfSightMask = 1 << kScenery;
    auto* turntable = rig->AddComponent<CemaraInGarage>();
    auto* drag = rig->AddComponent<GarageCameraDrag>();
    world.Frame(1.0 / 60); // starts, and the physics world built
    turntable->rotate = true;

    const double frame = 1.0 / 60;
    world.time.deltaTime = frame;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        world.time.time += frame;
        drag->Update();
        turntable->FixedUpdate();
        orbit->LateUpdate();
        benchmark::DoNotOptimize(orbit->distance);
    }
    const long allocated = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["line_of_sight_m"] =
        orbit->AdjustLineOfSight(spot->position() + orbit->targetPos, orbit->rotation * glm::vec3(0, 0, -1));
}
BENCHMARK(BM_GarageCameraFrame)->Unit(benchmark::kMicrosecond);

} // namespace
