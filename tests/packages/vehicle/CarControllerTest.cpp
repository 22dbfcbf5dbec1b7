/*
 * Drives a simulated car through scripted runs and checks its speed, heading, jumps and boost
 * against worked-out bounds. The tests build a track, spawn a car on it, write the controls into
 * the `in` of its `TestCar` and step the world in frames of 0.02 s, so 50 steps make a second.
 * They then read the results back from the controller and the transform. The repeatability test
 * builds a separate world for each of its two drives, so the runs share no scene.
 */
#include "tests/packages/vehicle/TestTrack.h"

#include "packages/vehicle/ChaseCamera.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vq {
namespace {

using test::TestCar;

class CarControllerTest : public ::testing::Test {
protected:
    ClassDB classes;
    World world{classes};
    TestCar car;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    glm::vec3 Pos() const { return car.object->transform()->position(); }
    float Up() const { return car.object->transform()->up().y; }
    /// Steers toward `target` the way a driver looks ahead at the road.
    void SteerToward(glm::vec3 target) {
        // The inverse rotation puts the offset into the car's own axes, x to its right and z
        // ahead, so atan2(x, z) is the bearing to the target. A target 1 m right and 20 m ahead
        // gives 0.05 rad and a steer of 0.15; beyond a third of a radian the clamp holds it at 1.
        const glm::vec3 local = glm::inverse(car.object->transform()->rotation()) * (target - Pos());
        car.in.steer = std::clamp(3.0f * std::atan2(local.x, local.z), -1.0f, 1.0f);
    }
};

TEST_F(CarControllerTest, FromRestToTopSpeedThenBrakingToAStop) {
    test::Ground(world);
    test::SpawnCar(world, car);
    car.car->topSpeed = 30;
    Steps(50);
    ASSERT_EQ(car.car->wheelsInContact(), 4);
    EXPECT_NEAR(car.car->speed(), 0.0f, 0.05f);
    car.in.gas = 1;
    Steps(100);
    const float after2s = car.car->speed();
    EXPECT_GT(after2s, 8.0f); // about 5 m/s^2 from 7 kN on 1.3 t
    Steps(400);
    EXPECT_NEAR(car.car->speed(), 30.0f, 1.0f);
    EXPECT_NEAR(CarController::currentSpeed, car.car->speed() * 3.6f, 0.5f);
    EXPECT_NEAR(Pos().x, 0.0f, 0.1f); // straight on flat ground
    car.in.gas = 0;
    car.in.brake = 1;
    Steps(50);
    EXPECT_LT(car.car->speed(), 30.0f - 5.0f); // braking, not coasting
    // Starts at 50 to count the second of braking already done. From 30 m/s at 7 m/s^2 the stop
    // takes about 4.3 s, or 215 steps, under the 300 allowed; the cap of 1000 ends the loop if the
    // car never slows.
    int steps = 50;
    for (; steps < 1000 && car.car->speed() > 0.5f; ++steps) Steps(1);
    EXPECT_LT(steps * 0.02f, 6.0f); // about 7 m/s^2 from 9 kN
    car.in.brake = 0;
    Steps(100);
    EXPECT_NEAR(car.car->speed(), 0.0f, 0.3f);
    EXPECT_GT(Up(), 0.99f);
}

TEST_F(CarControllerTest, SteeringTurnsTheHeadingBothWays) {
    test::Ground(world);
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        TestCar c;
        test::SpawnCar(world, c, {steer * 50, 1, 0});
        for (int i = 0; i < 20; ++i) world.Frame(0.02);
        c.in.gas = 0.5f;
        for (int i = 0; i < 100; ++i) world.Frame(0.02);
        const float before = test::Heading(c);
        c.in.steer = steer;
        for (int i = 0; i < 75; ++i) world.Frame(0.02);
        // The heading starts near zero, so a plain difference works while the turn stays under 180
        // degrees. A left turn of -30 times a steer of -1 gives 30, so one bound serves both
        // directions.
        const float turned = test::Heading(c) - before;
        EXPECT_GT(turned * steer, 20.0f); // right is toward +X
        EXPECT_GT(c.object->transform()->up().y, 0.95f);
        // The car's input source refers to `c`, so the car is destroyed and a frame run before `c`
        // goes out of scope at the end of the round.
        world.Destroy(c.object);
        world.Frame(0.02);
    }
}

TEST_F(CarControllerTest, HandbrakeHoldsUntilTheFirstGas) {
    // A 12 degree slope down toward +Z.
    const float a = glm::radians(12.0f);
    test::Strip(world, "Slope", {{0, 40 * std::sin(a), -40 * std::cos(a)}, {0, 0, 0}, {0, 0, 50}}, 12);
    test::SpawnCar(world, car, {0, 25 * std::sin(a) + 1.0f, -25 * std::cos(a)});
    car.object->transform()->localRotation = glm::angleAxis(a, glm::vec3(1, 0, 0));
    Steps(30);
    const glm::vec3 start = Pos();
    car.in.handbrake = 0; // the controls say "free", the car still holds
    Steps(150);
    EXPECT_TRUE(car.car->heldForStart());
    // `inputs()` gives what the car applies, not what the source sent: 1 here against the 0 in
    // `car.in`.
    EXPECT_EQ(car.car->inputs().handbrake, 1.0f);
    EXPECT_LT(glm::length(Pos() - start), 0.3f);
    car.in.gas = 0.1f;
    Steps(1);
    car.in.gas = 0;
    Steps(150);
    EXPECT_FALSE(car.car->heldForStart());
    EXPECT_GT(glm::length(Pos() - start), 3.0f); // rolls down once released
    car.in.handbrake = 1;                        // and the handbrake still works when asked
    Steps(150);
    EXPECT_LT(std::abs(car.car->speed()), 1.0f);
}

TEST_F(CarControllerTest, BoostDrainsAndRefillsTheReserve) {
    test::Ground(world);
    test::SpawnCar(world, car);
    car.in.gas = 1;
    Steps(10);
    EXPECT_EQ(car.car->boostReserve(), 100.0f);
    car.in.boost = true;
    Steps(100); // 2 s at 25 a second
    EXPECT_TRUE(car.car->boosting());
    EXPECT_NEAR(car.car->boostReserve(), 50.0f, 1.0f);
    EXPECT_EQ(CarController::currentBoostReserve, car.car->boostReserve()); // published for the readouts
    // Three more seconds would use 75 with only about 50 left, so the reserve must stop at exactly
    // zero and the boost must cut out although its button is still held.
    Steps(150);
    EXPECT_EQ(car.car->boostReserve(), 0.0f);
    EXPECT_FALSE(car.car->boosting());
    car.in.boost = false;
    Steps(250); // 5 s at 10 a second
    EXPECT_NEAR(car.car->boostReserve(), 50.0f, 1.0f);
    Steps(500);
    EXPECT_EQ(car.car->boostReserve(), 100.0f);
}

TEST_F(CarControllerTest, BoostPushesPastTopSpeed) {
    test::Ground(world);
    test::SpawnCar(world, car);
    car.car->topSpeed = 20;
    car.in.gas = 1;
    Steps(300);
    ASSERT_NEAR(car.car->speed(), 20.0f, 1.0f);
    car.in.boost = true;
    Steps(100);
    EXPECT_GT(car.car->speed(), 28.0f);
}

TEST_F(CarControllerTest, RampJumpLandsOnItsWheels) {
    test::Ground(world);
    const float up = glm::radians(20.0f), down = glm::radians(15.0f);
    // Both ramps are 3 m high: the kicker is about 8.2 m long and the landing 11.2 m. With the 20
    // m gap, the landing starts near z = 28.2 and meets the ground near 39.4.
    const float kickLen = 3 / std::tan(up), landLen = 3 / std::tan(down);
    test::Strip(world, "Kicker", {{0, 0, 0}, {0, 3, kickLen}});
    const float landAt = kickLen + 20;
    test::Strip(world, "Landing", {{0, 3, landAt}, {0, 0, landAt + landLen}});
    test::SpawnCar(world, car, {0, 1, -120});
    Steps(20);
    car.in.gas = 1;
    float minUp = 1;
    bool flew = false;
    for (int i = 0; i < 800 && Pos().z < landAt + landLen + 60; ++i) {
        Steps(1);
        SteerToward({0, 0, Pos().z + 20});
        if (car.car->wheelsInContact() == 0 && Pos().z > kickLen) flew = true;
        minUp = std::min(minUp, Up());
    }
    EXPECT_TRUE(flew);
    EXPECT_GT(Pos().z, landAt + landLen + 50);
    EXPECT_GT(minUp, 0.7f); // never on its side or roof
    Steps(25);
    EXPECT_EQ(car.car->wheelsInContact(), 4);
    EXPECT_GT(Up(), 0.99f);
}

TEST_F(CarControllerTest, LoopIsDrivenThroughAtBoostSpeed) {
    // Drifting 10 m sideways with a road 8 m wide keeps the exit, x from 6 to 14, clear of the
    // entry, x from -4 to 4.
    constexpr float R = 10, offset = 10;
    test::Ground(world);
    test::Loop(world, R, offset);
    test::SpawnCar(world, car, {0, 1, -40});
    Steps(20);
    car.in.gas = 1;
    float top = 0, entry = 0, slowest = 1e9f, fastest = 0, lowestAfter = 1;
    float tightest = 1e9f; // shortest spring of a wheel on the ground, m
    bool inLoop = false, over = false, boostedRound = false;
    for (int i = 0; i < 1000 && !(inLoop && Pos().z > 40); ++i) {
        // Boost from a second into the run-up, held round the loop to the far side: a full
        // reserve lasts four seconds.
        car.in.boost = i >= 50;
        Steps(1);
        const glm::vec3 p = Pos();
        const btRaycastVehicle* v = car.car->nativeVehicle();
        for (int w = 0; w < v->getNumWheels(); ++w) {
            const btWheelInfo& wheel = v->getWheelInfo(w);
            if (wheel.m_raycastInfo.m_isInContact)
                tightest = std::min(tightest, wheel.m_raycastInfo.m_suspensionLength);
        }
        // Latched on the first crossing of z = 0, since z swings back below zero on the second
        // half of the loop.
        if (!inLoop && p.z > 0) {
            inLoop = true;
            entry = car.car->speed();
        }
        top = std::max(top, p.y);
        if (!inLoop) {
            SteerToward({0, 0, p.z + 15});
            continue;
        }
        // Follow the loop's centre line a little ahead of the nearest point.
        float best = 1e9f, u = 0;
        for (int k = 0; k <= 200; ++k) {
            const float uk = k / 200.0f;
            const float d = glm::length(test::LoopPoint(R, offset, uk) - p);
            if (d < best) best = d, u = uk;
        }
        // Read before `over` is set, so the boost is sampled once, on the frame the round is
        // completed. Having climbed above R rules out a progress near 1 picked up before the
        // climb.
        if (!over && u > 0.97f && top > R) boostedRound = car.car->boosting();
        over = over || (u > 0.97f && top > R);
        if (over) {
            SteerToward({offset, 0, p.z + 15});
            lowestAfter = std::min(lowestAfter, Up());
        } else {
            SteerToward(test::LoopPoint(R, offset, std::min(u + 0.08f, 1.0f)));
        }
        slowest = std::min(slowest, car.car->speed());
        fastest = std::max(fastest, car.car->speed());
    }
    EXPECT_GT(entry, 28.0f);
    EXPECT_TRUE(boostedRound);
    EXPECT_GT(fastest, 40.0f);
    EXPECT_GT(slowest, entry - 1); // no scrape or crash on the way round
    // The springs never reach their stops, where the chassis scrapes and the car is thrown off.
    EXPECT_GT(tightest, car.car->suspensionRest - car.car->suspensionTravel + 0.02f);
    EXPECT_GT(top, 2 * R - 2);
    EXPECT_GT(Pos().z, 40.0f);
    EXPECT_GT(car.car->speed(), entry);
    EXPECT_NEAR(Pos().x, offset, 3.0f);
    EXPECT_GT(lowestAfter, 0.95f); // lands cleanly on the far side
    EXPECT_EQ(car.car->wheelsInContact(), 4);
    EXPECT_GT(Up(), 0.98f);
}

// Gas, steering and boost depend on the frame number alone and not on the car's state, so two
// calls feed in the same inputs. The result holds the body's position, rotation and velocity and
// the boost reserve after 400 frames, or 8 s.
std::vector<float> DriveTheJumpCourse() {
    World world;
    test::Ground(world);
    test::Strip(world, "Kicker", {{0, 0, 0}, {0, 3, 8.24f}});
    TestCar car;
    test::SpawnCar(world, car, {0, 1, -60});
    for (int f = 0; f < 400; ++f) {
        car.in.gas = f > 10 ? 1.0f : 0.0f;
        car.in.steer = f > 200 && f < 260 ? 0.5f : 0.0f;
        car.in.boost = f > 100 && f < 150;
        world.Frame(0.02);
    }
    const glm::vec3 p = car.body->position();
    const glm::quat q = car.body->rotation();
    const glm::vec3 v = car.body->velocity();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, car.car->boostReserve()};
}

TEST(CarControllerDeterminism, SameInputsGiveTheSameDriveBitForBit) {
    const std::vector<float> a = DriveTheJumpCourse();
    const std::vector<float> b = DriveTheJumpCourse();
    // Compares the raw bytes with no tolerance, so even 0.0 against -0.0 would count as a
    // difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_GT(a[2], 20.0f); // past the kicker: it did drive the course
}

TEST_F(CarControllerTest, EngineSoundSwitchesOnAndOffAlsoByName) {
    RegisterVehicleTypes(classes);
    test::Ground(world);
    test::SpawnCar(world, car);
    std::vector<bool> heard;
    car.car->onEngineSound = [&](bool on) { heard.push_back(on); };
    car.car->SetEngineSound(true);
    EXPECT_TRUE(car.car->engineSound());
    EXPECT_EQ(car.object->SendMessage("EngineSoundOff"), 1);
    EXPECT_FALSE(car.car->engineSound());
    // Exactly two entries means the callback ran once per switch, in order. The extra parentheses
    // keep the macro from splitting the list at its comma.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace vq
