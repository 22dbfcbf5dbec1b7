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
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace vq;

// Times a 0.02 s step of one scene in two forms: the engine's components, and RawScene, a Bullet
// world built by hand whose car repeats the controller's forces. FixedAt and LooseAt place the
// bodies for both, and RawScene reads its handling values from a default CarController, which
// keeps the two comparable. RawScene::Step runs Drive for the controls and then Bullet's substeps;
// Substep runs before each of them, and the vehicle action casts its wheels through RawWheelRays.
// BM_EnginePhysicsStep measures both forms and reports their ratio.
constexpr int kFixed = 2000;
constexpr int kLoose = 50;

// Fifty columns and forty rows, 8 m apart, all ahead of the car's start: block 51 lands at x -192,
// z 48. At height 1 a 2 m block stands exactly on the ground.
glm::vec3 FixedAt(int i) {
    return {-200.0f + static_cast<float>(i % 50) * 8.0f, 1.0f, 40.0f + static_cast<float>(i / 50) * 8.0f};
}
// Ten columns and five rows, 4 m apart, behind the car's start. Height 0.5 rests a 1 m crate on
// the ground.
glm::vec3 LooseAt(int i) {
    return {-20.0f + static_cast<float>(i % 10) * 4.0f, 0.5f, -40.0f - static_cast<float>(i / 10) * 4.0f};
}

/// Wheel rays that skip the car's own chassis (the wheels hang from inside it) and meet boxes
/// exactly, by slabs, the way the engine's car casts them. Bullet's own iterative ray test hits a
/// 1 km ground box up to a quarter metre above its top, which makes a car hop on its springs
/// instead of driving; the other shapes go through Bullet's ray test of a single object.
struct RawWheelRays final : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    const btCollisionObject* chassis = nullptr;

    // The broadphase hands over objects whose bounds the ray may cross, in no order of distance.
    // So process returns true on every path to keep the search going, and the nearest hit is kept
    // in result.
    struct Visit : btBroadphaseRayCallback {
        btVector3 from, to;
        btTransform fromT, toT;
        const btCollisionObject* skip = nullptr;
        btCollisionWorld::ClosestRayResultCallback* result = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object == skip || !result->needsCollision(object->getBroadphaseHandle())) return true;
            const btCollisionShape* shape = object->getCollisionShape();
            if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
                btCollisionWorld::rayTestSingle(fromT, toT, object, shape, object->getWorldTransform(), *result);
                return true;
            }
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            const btTransform inv = object->getWorldTransform().inverse();
            // In the box's own space its faces line up with the axes. Since d is the whole ray and
            // not a unit vector, the values found below are already hit fractions from 0 to 1.
            const btVector3 a = inv * from, d = inv * to - a;
            btScalar enter = 0, exit = 1;
            int axis = -1;
            btScalar sign = 0;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this pair of faces never crosses them: it misses if it starts
                // outside them, otherwise this axis sets no limit. Dividing by d[i] here would be
                // meaningless.
                if (std::abs(d[i]) < 1e-12f) {
                    if (a[i] < -half[i] || a[i] > half[i]) return true;
                    continue;
                }
                // Example for the ground, half height 0.5 and top at 0: a ray from y 0.5 down to
                // -0.5 has a = 1 and d = -1, so t0 = 1.5 and t1 = 0.5. They swap, the ray enters
                // at 0.5, and s = 1 makes the normal point up.
                btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i], s = -1;
                if (t0 > t1) std::swap(t0, t1), s = 1;
                if (t0 > enter) enter = t0, axis = i, sign = s;
                exit = std::min(exit, t1);
                if (enter > exit) return true;
            }
            // The axis stays -1 when the ray starts inside the box, which counts as no hit. The
            // second test drops boxes behind the nearest hit so far.
            if (axis < 0 || enter > result->m_closestHitFraction) return true;
            btVector3 n(0, 0, 0);
            n[axis] = sign;
            btCollisionWorld::LocalRayResult r(object, nullptr, object->getWorldTransform().getBasis() * n, enter);
            // The normal was already turned into world space by the basis, and true tells the
            // callback not to turn it again.
            result->addSingleResult(r, true);
            return true;
        }
    };

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        Visit visit;
        visit.from = from;
        visit.to = to;
        visit.fromT = btTransform(btQuaternion::getIdentity(), from);
        visit.toT = btTransform(btQuaternion::getIdentity(), to);
        visit.skip = chassis;
        visit.result = &closest;
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // The broadphase tree reads these fields to test its bounds, so they must be filled
            // before rayTest. A zero component gets a huge inverse in place of a division by zero.
            visit.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            visit.m_signs[i] = visit.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        visit.m_lambda_max = dir.dot(to - from);
        world->getBroadphase()->rayTest(from, to, visit);
        if (!closest.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(closest.m_collisionObject);
        // Null tells the vehicle that the wheel is in the air. Bodies without contact response,
        // such as triggers, must not hold a wheel up.
        if (!body || !body->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = closest.m_hitPointWorld;
        result.m_hitNormalInWorld = closest.m_hitNormalWorld.normalized();
        result.m_distFraction = closest.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

/// The same scene, built and stepped with Bullet alone. Its car is driven the way the car
/// controller drives the engine's: the same tuning, controls, downforce, wheel rays that skip
/// the chassis, and the adhesion and air aids applied in every substep, so that the ratio shows
/// what the engine adds, not what the car does.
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
    btRigidBody* chassis = nullptr;
    RawWheelRays raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    CarController settings; // the handling values the engine's car starts with
    float gas = 0, steerInput = 0, steering = 0;
    // Starts huge, so that the car counts as long airborne and gets no adhesion until its wheels
    // first touch.
    float sinceContact = 1e9f;
    btVector3 contactNormal{0, 1, 0};

    // Takes ownership of the shape, so it suits a shape used by one body. A shared shape goes into
    // shapes once and then through AddWith; adding it here for each body would delete it
    // repeatedly.
    btRigidBody* Add(btCollisionShape* shape, const btVector3& at, float mass) {
        shapes.emplace_back(shape);
        return AddWith(shape, at, mass);
    }
    btRigidBody* AddWith(btCollisionShape* shape, const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
        btRigidBody* b = bodies.back().get();
        world.addRigidBody(b);
        if (mass == 0) b->setActivationState(ISLAND_SLEEPING);
        return b;
    }

    RawScene() {
        // With a threshold of 0 every penetration is corrected by split impulse, which moves
        // bodies apart without adding to their velocity.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        // Bounds are refreshed for active bodies only. The fixed ones are put to sleep in AddWith,
        // so the 2,000 blocks cost nothing in this pass.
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
        const CarController& s = settings;
        auto* box = new btBoxShape(btVector3(0.9f, 0.3f, 2.1f));
        shapes.emplace_back(box);
        // Lifting the box by 0.25 makes it span -0.05 to 0.55 around the body's origin, which
        // keeps the centre of mass near its underside.
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0)), box);
        chassis = AddWith(&chassisShape, btVector3(0, 0.75f, 0), 1300);
        // A sleeping chassis would ignore the forces from Drive, so it is never allowed to sleep.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster.world = &world;
        raycaster.chassis = chassis;
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = s.suspensionStiffness;
        // Scaling by the root of the stiffness keeps the same share of critical damping when the
        // spring changes: a factor of 0.3 at stiffness 100 gives 3.
        tuning.m_suspensionCompression = s.dampingCompression * std::sqrt(s.suspensionStiffness);
        tuning.m_suspensionDamping = s.dampingRelaxation * std::sqrt(s.suspensionStiffness);
        tuning.m_maxSuspensionTravelCm = s.suspensionTravel * 100;
        tuning.m_frictionSlip = s.frictionSlip;
        tuning.m_maxSuspensionForce = s.maxSuspensionForce;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            // Wheels 0 and 1 are the front, steered pair, as Drive assumes; odd indices sit at
            // +halfTrack. Wheel 3 is therefore at +halfTrack on the rear axle.
            btWheelInfo& w = vehicle->addWheel(
                btVector3(i % 2 ? s.halfTrack : -s.halfTrack, s.connectionHeight, i < 2 ? s.frontAxle : s.rearAxle),
                btVector3(0, -1, 0), btVector3(-1, 0, 0), s.suspensionRest, s.wheelRadius, tuning, i < 2);
            w.m_rollInfluence = s.rollInfluence;
        }
        world.addAction(vehicle.get());
        // The final true makes this a callback before each substep, so its impulses count in that
        // substep's solve. Bullet keeps the raw this pointer, so the scene must stay where it was
        // built.
        world.setInternalTickCallback(
            [](btDynamicsWorld* w, btScalar dt) { static_cast<RawScene*>(w->getWorldUserInfo())->Substep(dt); }, this,
            true);
    }

    float Forward() const {
        return chassis->getLinearVelocity().dot(chassis->getWorldTransform().getBasis().getColumn(2));
    }
    /// What the car controller does once per step.
    void Drive() {
        const CarController& s = settings;
        const float dt = 0.02f;
        const float fwd = Forward();
        // The wheel follows the input by at most steerSpeed * dt a step: at a speed of 2 that is
        // 0.04, so full lock takes 25 steps.
        steering += std::clamp(steerInput - steering, -s.steerSpeed * dt, s.steerSpeed * dt);
        // The steering angle shrinks as speed grows: with limits of 30 and 10 degrees, half the
        // top speed gives 20. The floor of 1 guards against a top speed of zero.
        const float t = std::clamp(std::abs(fwd) / std::max(s.topSpeed, 1.0f), 0.0f, 1.0f);
        const float angle = glm::radians(s.maxSteerAngle + (s.highSpeedSteerAngle - s.maxSteerAngle) * t) * steering;
        for (int i = 0; i < 4; ++i) {
            vehicle->applyEngineForce(fwd < s.topSpeed ? gas * s.engineForce / 4 : 0, i);
            vehicle->setBrake(0, i);
            if (i < 2) vehicle->setSteeringValue(angle, i);
        }
        const btVector3 up = chassis->getWorldTransform().getBasis().getColumn(1);
        // Grows with the square of the speed and pushes along the car's own down. Bullet clears
        // forces only after the last substep, so one call per step covers them all.
        chassis->applyCentralForce(up * (-s.downforce * fwd * fwd));
    }
    /// What the car controller does in every substep.
    void Substep(float dt) {
        const CarController& s = settings;
        int touching = 0;
        btVector3 normal(0, 0, 0);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            // The vehicle action casts its rays at the end of a substep, so these contacts are
            // those of the substep before.
            const btWheelInfo::RaycastInfo& r = vehicle->getWheelInfo(i).m_raycastInfo;
            if (!r.m_isInContact) continue;
            ++touching;
            normal += r.m_contactNormalWS;
        }
        // One wheel is too little to define a surface. The length test covers normals that cancel
        // out, which could not be normalised.
        if (touching >= 2 && normal.length2() > 0) {
            contactNormal = normal.normalized();
            sinceContact = 0;
        } else {
            sinceContact += dt;
        }
        const float mass = 1.0f / chassis->getInvMass();
        // Adhesion outlasts the last good contact by adhesionMemory, which bridges short hops.
        // After that, a car with one wheel still down gets neither adhesion nor air aid.
        if (sinceContact <= s.adhesionMemory) {
            // Adhesion is in multiples of gravity: a value of 1 on 1300 kg over 0.005 s gives an
            // impulse of about 64 N s.
            chassis->applyCentralImpulse(-contactNormal * (s.adhesion * 9.81f * mass * dt));
        } else if (touching == 0) {
            // Dividing, rather than subtracting a share, can slow the spin but never reverse it,
            // however long the step.
            btVector3 w = chassis->getAngularVelocity() / (1.0f + s.airAngularDamping * dt);
            const btVector3 up = chassis->getWorldTransform().getBasis().getColumn(1);
            // The cross product is the axis that turns the car's up towards the world's, and its
            // length is the sine of the tilt, so the push fades to zero as the car levels.
            w += up.cross(btVector3(0, 1, 0)) * (s.uprightStrength * dt);
            chassis->setAngularVelocity(w);
        }
    }
    void Step() {
        Drive();
        // 0.02 s makes four substeps of 0.005 s; the limit of six leaves room for time carried
        // over by rounding.
        world.stepSimulation(0.02f, 6, 1.0f / 200);
    }
};

void BM_RawBulletStep(benchmark::State& state) {
    RawScene scene;
    scene.gas = 0.4f;
    scene.steerInput = 1;
    for (int i = 0; i < 100; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

void BM_EnginePhysicsStep(benchmark::State& state) {
    World world;
    test::Ground(world);
    // Full sizes here, half extents in RawScene: 2 m blocks match its 1, and 1 m crates its 0.5.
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
    raw.gas = car.in.gas;
    raw.steerInput = car.in.steer;
    for (int i = 0; i < 100; ++i) raw.Step();
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        // Calling the controller and the physics step directly keeps the rest of a world frame out
        // of the figure. The controls come first, as Drive does in RawScene::Step.
        car.car->FixedUpdate();
        pw->Step(0.02);
    }
    const auto t1 = Clock::now();
    // Runs after the benchmark loop has ended, so it adds nothing to the reported time, and
    // repeats the same number of steps so that both times divide by n.
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) raw.Step();
    const auto t2 = Clock::now();
    const double engineSeconds = std::chrono::duration<double>(t1 - t0).count();
    const double rawSeconds = std::chrono::duration<double>(t2 - t1).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bullet_us"] = rawSeconds / n * 1e6;
    // 1 would mean no overhead: 300 us against 240 us gives 1.25.
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
