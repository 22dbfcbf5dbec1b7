// One physics step of a level-sized scene (2,000 fixed colliders, one vehicle driving, 50 loose
// bodies), through the engine and through raw Bullet in the same run, so that the engine's own
// overhead (pose sync, contact gathering and event dispatch) shows as a ratio.

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "packages/vehicle/CarController.h"
#include "tests/packages/vehicle/TestTrack.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace vq;

constexpr int kFixed = 2000;
constexpr int kLoose = 50;

glm::vec3 FixedAt(int i) { return {-200.0f + static_cast<float>(i % 50) * 8.0f, 1.0f, 40.0f + static_cast<float>(i / 50) * 8.0f}; }
glm::vec3 LooseAt(int i) { return {-20.0f + static_cast<float>(i % 10) * 4.0f, 0.5f, -40.0f - static_cast<float>(i / 10) * 4.0f}; }


/// The same scene, built and stepped with Bullet alone.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btMotionState>> motions;
    btCompoundShape chassisShape;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    btRigidBody* Add(btCollisionShape* shape, const btVector3& at, float mass) {
        shapes.emplace_back(shape);
        return AddWith(shape, at, mass);
    }
    btRigidBody* AddWith(btCollisionShape* shape, const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
        btRigidBody* b = bodies.back().get();
        world.addRigidBody(b);
        if (mass == 0) b->setActivationState(ISLAND_SLEEPING);
        return b;
    }

    RawScene() {
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        world.setForceUpdateAllAabbs(false);
        Add(new btBoxShape(btVector3(1000, 0.5f, 1000)), btVector3(0, -0.5f, 0), 0);
        auto* block = new btBoxShape(btVector3(1, 1, 1));
        shapes.emplace_back(block);
        for (int i = 0; i < kFixed; ++i) {
            const glm::vec3 p = FixedAt(i);
            AddWith(block, btVector3(p.x, p.y, p.z), 0);
        }
        auto* crate = new btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
        shapes.emplace_back(crate);
        for (int i = 0; i < kLoose; ++i) {
            const glm::vec3 p = LooseAt(i);
            AddWith(crate, btVector3(p.x, p.y, p.z), 20);
        }
        auto* box = new btBoxShape(btVector3(0.9f, 0.3f, 2.1f));
        shapes.emplace_back(box);
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0)), box);
        btRigidBody* chassis = AddWith(&chassisShape, btVector3(0, 0.75f, 0), 1300);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 120;
        tuning.m_suspensionCompression = 10.95f;
        tuning.m_suspensionDamping = 7.67f;
        tuning.m_maxSuspensionTravelCm = 30;
        tuning.m_frictionSlip = 2.5f;
        tuning.m_maxSuspensionForce = 150000;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i)
            vehicle->addWheel(btVector3(i % 2 ? 0.85f : -0.85f, 0, i < 2 ? 1.3f : -1.3f), btVector3(0, -1, 0),
                              btVector3(-1, 0, 0), 0.35f, 0.38f, tuning, i < 2);
        world.addAction(vehicle.get());
        for (int i = 0; i < 4; ++i) {
            vehicle->applyEngineForce(700, i);
            if (i < 2) vehicle->setSteeringValue(0.5f, i);
        }
    }
    void Step() { world.stepSimulation(0.02f, 6, 1.0f / 200); }
};

void BM_RawBulletStep(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

void BM_EnginePhysicsStep(benchmark::State& state) {
    World world;
    test::Ground(world);
    for (int i = 0; i < kFixed; ++i) test::Slab(world, "Block", FixedAt(i), {2, 2, 2});
    for (int i = 0; i < kLoose; ++i) {
        GameObject* go = test::Slab(world, "Crate", LooseAt(i), {1, 1, 1});
        go->AddComponent<Rigidbody>()->mass = 20;
    }
    test::TestCar car;
    test::SpawnCar(world, car, {0, 1, 0});
    car.in.gas = 0.4f;
    car.in.steer = 1; // circles on the open ground
    for (int i = 0; i < 100; ++i) world.Frame(0.02);
    PhysicsWorld* pw = PhysicsWorld::Find(world);
    // Then as many raw Bullet steps of the same scene, timed the same way, in the same run.
    RawScene raw;
    for (int i = 0; i < 100; ++i) raw.Step();
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        car.car->FixedUpdate();
        pw->Step(0.02);
    }
    const auto t1 = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) raw.Step();
    const auto t2 = Clock::now();
    const double engineSeconds = std::chrono::duration<double>(t1 - t0).count();
    const double rawSeconds = std::chrono::duration<double>(t2 - t1).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bullet_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
