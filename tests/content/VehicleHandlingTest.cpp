// The vehicle templates drive by their records' ratings: the content script turns each record's
// speed, acceleration and braking ratings into the template's top speed, pull and braking.

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassDB.h"
#include "game/core/RegisterTypes.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "packages/vehicle/CarController.h"
#include "tests/packages/vehicle/TestTrack.h"
#include "tests/support/GameClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

class VehicleHandling : public ::testing::Test {
protected:
    /// Vehicle template `name` ("01- Sedan"), standing at `at` and driven by `in`.
    CarController* Spawn(const std::string& name, glm::vec3 at, const DrivingInputs& in) {
        GameObject* car = assets.Instantiate("Prefabs/Vehicles/" + name, world);
        if (!car) return nullptr;
        car->transform()->SetPosition(at);
        car->GetComponent<Rigidbody>()->SetKinematic(false); // templates are placed kinematic
        auto* controller = car->GetComponent<CarController>();
        // The source refers to the caller's `in` and copies it on each call, so a test steers by
        // changing its own variable. That variable must outlive the car's last step.
        controller->SetInputSource([&in] { return in; });
        return controller;
    }

    // Stays above `world`, which takes its address: members are built in this order and destroyed
    // in reverse.
    AssetCatalogue assets{VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses()};
    World world{&assets};
};

TEST_F(VehicleHandling, TemplatesCarryTheHandlingOfTheirRatings) {
    struct Row {
        const char* name;
        float speed, accel, brake;                              // the record's ratings
        float topSpeed, boostTopSpeed, engineForce, brakeForce; // the template's handling
    };
    // The rows lie on straight lines: top speed 30 + 25 * speed, engine force 4000 + 8000 * accel,
    // brake force 5000 + 10000 * brake, and boost top speed 1.4 times top speed. For the first
    // row, 30 + 25 * 0.50 = 42.5 and 42.5 * 1.4 = 59.5.
    const Row rows[] = {
        {"01- Sedan", 0.50f, 0.45f, 0.55f, 42.5f, 59.5f, 7600, 10500},
        {"21- Proto", 0.88f, 0.88f, 0.84f, 52, 72.8f, 11040, 13400},
        {"28- Legend", 1, 1, 1, 55, 77, 12000, 15000},
    };
    const DrivingInputs idle;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto record = assets.LoadRecord<VehicleSelection_Vehicle>(std::string("Scriptable/Vehicles/") + row.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->speed, row.speed);
        EXPECT_EQ(record->accel, row.accel);
        EXPECT_EQ(record->brake, row.brake);
        CarController* car = Spawn(row.name, {0, 1, 0}, idle);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->topSpeed, row.topSpeed);
        EXPECT_EQ(car->boostTopSpeed, row.boostTopSpeed);
        EXPECT_EQ(car->engineForce, row.engineForce);
        EXPECT_EQ(car->brakeForce, row.brakeForce);
        // Each row spawns at the same point, so this car goes before the next one arrives.
        world.Destroy(car->gameObject());
        world.Frame(0.02);
    }
}

TEST_F(VehicleHandling, BetterRatingsDriveFasterPullHarderAndStopShorter) {
    test::Ground(world);
    struct Run {
        // At constant deceleration a stop takes v^2 / (2a) metres, so dividing stopMetres by top
        // squared compares braking alone.
        float speedAfter3s, top, stopMetres;
    };
    auto drive = [&](const char* name, float x) {
        DrivingInputs in;
        CarController* car = Spawn(name, {x, 1, 0}, in);
        if (!car) {
            // ASSERT_NE cannot be used here, as it returns void and the lambda returns a Run.
            ADD_FAILURE() << name << " did not load";
            return Run{};
        }
        GameObject* object = car->gameObject();
        // 0.4 s without input, for the car to settle on its springs before it is timed.
        for (int i = 0; i < 20; ++i) world.Frame(0.02);
        in.gas = 1;
        // 150 frames of 0.02 s are the 3 s of speedAfter3s.
        for (int i = 0; i < 150; ++i) world.Frame(0.02);
        Run r{car->speed(), 0, 0};
        for (int i = 0; i < 450; ++i) world.Frame(0.02); // top speed well before the ground's edge
        r.top = car->speed();
        const float from = object->transform()->position().z;
        in.gas = 0;
        in.brake = 1;
        // Ends at 0.5 m/s rather than at zero; the cap of 1000 frames (20 s) keeps a car that
        // never slows from hanging the test.
        for (int i = 0; i < 1000 && car->speed() > 0.5f; ++i) world.Frame(0.02);
        r.stopMetres = object->transform()->position().z - from;
        // Must come before the return, since the car's input source refers to the local `in`.
        world.Destroy(object);
        world.Frame(0.02);
        return r;
    };
    const Run sedan = drive("01- Sedan", -20);
    const Run legend = drive("28- Legend", 20);
    EXPECT_GT(legend.speedAfter3s, sedan.speedAfter3s * 1.3f);
    EXPECT_GT(legend.top, sedan.top + 5);
    EXPECT_NEAR(sedan.top, 42.5f, 1.0f);
    // Stopping from a higher speed, and still in less road.
    EXPECT_LT(legend.stopMetres / (legend.top * legend.top), sedan.stopMetres / (sedan.top * sedan.top) * 0.8f);
}

} // namespace
} // namespace vq
