// The vehicle's zone reactions on small fixtures: a body carrying the trigger handler in a world
// of a few tagged boxes, stepped at the physics rate.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraControler.h"
#include "game/cameras/OnCamera.h"
#include "game/cameras/RandomCamera.h"
#include "game/core/RegisterTypes.h"
#include "game/levelplay/VehicleTriggerHandler.h"
#include "packages/camerashake/CameraShaker.h"
#include "tests/support/GameClasses.h"

#include "tests/support/TaggedBox.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace vq {
namespace {

class TriggerZones : public ::testing::Test {
protected:
    World world{test::GameClasses()};
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    VehicleTriggerHandler* handler = nullptr;
    CameraShaker* shaker = nullptr;

    /// A registered component, so that its delayed calls by name work as in content.
    template <class T> T* Add(GameObject* go) { return static_cast<T*>(go->AddComponent(*world.classes()->Find<T>())); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    GameObject* Box(const char* name, const char* tag, glm::vec3 at, glm::vec3 size, bool trigger) {
        return test::TaggedBox(world, name, tag, at, size, trigger);
    }
    void SpawnCar(glm::vec3 at, bool gravity = true) {
        car = world.CreateGameObject("Car");
        car->tag = "Player";
        car->transform()->localPosition = at;
        car->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.2f};
        body = car->AddComponent<Rigidbody>();
        body->mass = 1300;
        body->useGravity = gravity;
        body->canSleep = false;
        handler = Add<VehicleTriggerHandler>(car);
        handler->player = car;
        shaker = world.CreateGameObject("Camera")->AddComponent<CameraShaker>();
    }
};

TEST_F(TriggerZones, BoostPadPushesEveryPhysicsStepAlongItsForward) {
    GameObject* pad = Box("Pad", "Boost", {0, 0, 0}, {8, 4, 40}, true);
    pad->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); // forward is +x
    SpawnCar({0, 0, 0}, false);
    Steps(2); // the overlap begins
    const glm::vec3 before = body->velocity();
    Steps(10);
    const glm::vec3 gained = body->velocity() - before;
    EXPECT_NEAR(gained.x, 10 * 1200.0f / 1300.0f, 0.2f);
    EXPECT_NEAR(gained.z, 0, 1e-3f);
    // Outside the pad nothing pushes.
    body->SetVelocity(glm::vec3(0.0f));
    car->transform()->SetPosition({0, 50, 0});
    Steps(3);
    const glm::vec3 outside = body->velocity();
    Steps(5);
    EXPECT_NEAR(glm::length(body->velocity() - outside), 0, 1e-3f);
}

TEST_F(TriggerZones, PushStripForcesAlongTheCarsOwnForwardAndQuietZonesDoNothing) {
    // "test" pushes with 500 N along the car's own forward axis every step it stays inside;
    // "waterPool" and "UnFreeze" are zones the car passes through unchanged.
    struct Case {
        const char* tag;
        float gainedAlongForward; // m/s after 0.5 s inside, without gravity
    };
    for (const Case& c : {Case{"test", 0.5f * 500.0f / 1300.0f}, Case{"waterPool", 0}, Case{"UnFreeze", 0}}) {
        SCOPED_TRACE(c.tag);
        for (GameObject* go : world.RootObjects()) world.Destroy(go);
        Steps(1);
        Box("Zone", c.tag, {0, 0, 0}, {40, 40, 40}, true);
        SpawnCar({0, 0, 0}, false);
        car->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); // forward is +x
        body->SetConstraints(RigidbodyConstraints::FreezeRotationY);
        Steps(2);
        const glm::vec3 before = body->velocity();
        Steps(25);
        const glm::vec3 gained = body->velocity() - before;
        EXPECT_NEAR(gained.x, c.gainedAlongForward, 0.02f);
        EXPECT_NEAR(gained.z, 0, 1e-3f);
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotationY);
        EXPECT_EQ(car->transform()->parent(), nullptr);
    }
}

TEST_F(TriggerZones, LandingShakesOncePerHighJumpOnly) {
    Box("Ramp", "Ramp", {0, -0.5f, 0}, {40, 1, 40}, false);
    // A low hop: never more than 10 above the ground, no shake.
    SpawnCar({0, 6, 0});
    Steps(120);
    EXPECT_FALSE(handler->isShakeReady());
    EXPECT_EQ(shaker->activeShakes(), 0);
    // A drop from high up arms the shake; the landing shakes once.
    car->transform()->SetPosition({0, 30, 0});
    body->SetVelocity(glm::vec3(0.0f));
    Steps(3);
    EXPECT_TRUE(handler->isShakeReady());
    int most = 0, started = 0;
    for (int i = 0; i < 200; ++i) {
        const int before = shaker->activeShakes();
        Steps(1);
        if (shaker->activeShakes() > before) ++started;
        most = std::max(most, shaker->activeShakes());
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(most, 1);
    EXPECT_FALSE(handler->isShakeReady());
    EXPECT_FLOAT_EQ(world.time.timeScale, 1);
}

TEST_F(TriggerZones, FreezeZonesReplaceTheWholeConstraintSet) {
    Box("Lock", "FreezePositionZ", {0, 0, 0}, {6, 6, 6}, true);
    Box("Loop", "FreezeRotationY", {0, 0, 20}, {6, 6, 6}, true);
    Box("Free", "UnFreezeAll", {0, 0, 40}, {6, 6, 6}, true);
    SpawnCar({0, 0, 0}, false);
    Steps(2);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotationZ); // rotation, in spite of the tag
    car->transform()->SetPosition({0, 0, 20});
    Steps(2);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotationY);
    car->transform()->SetPosition({0, 0, 40});
    Steps(2);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
}

TEST_F(TriggerZones, CameraZoneFilmsInSlowMotionUntilTheCarIsHighOverARamp) {
    // The switchboard with one holder and its fly-out camera.
    GameObject* board = world.CreateGameObject("Cinematic");
    auto* controler = board->AddComponent<CameraControler>();
    GameObject* holder = world.CreateGameObject("Holder_1", board->transform());
    GameObject* fly = world.CreateGameObject("FlyCam", holder->transform());
    fly->SetActive(false);
    Add<OnCamera>(fly);
    holder->AddComponent<RandomCamera>()->cam = fly;
    controler->cameras = {holder};
    ConsoleCapture console;
    controler->Camera_ON(3);
    EXPECT_FALSE(fly->activeSelf());
    EXPECT_EQ(console.Count("No Camera is selected"), 1);

    Box("Zone", "CameraChangeOn", {0, 40, 0}, {6, 6, 6}, true);
    Box("Ramp", "Ramp", {0, 15, 0}, {40, 1, 40}, false);
    SpawnCar({0, 40, 0}, false);
    Steps(2);
    EXPECT_TRUE(fly->activeSelf());
    EXPECT_TRUE(handler->cam);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.75f);
    // 10 to 35 above a ramp: the fly-back starts and the camera goes off a second later.
    car->transform()->SetPosition({0, 30, 0});
    Steps(2);
    EXPECT_FALSE(handler->cam);
    Steps(70);
    EXPECT_FALSE(fly->activeSelf());
    EXPECT_FLOAT_EQ(world.time.timeScale, 1);
}

} // namespace
} // namespace vq
