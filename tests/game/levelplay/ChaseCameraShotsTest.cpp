// What the player sees through the chase camera in a real level, drawn offscreen at 1280x720 with
// the HUD: the car at 200 km/h on the straight before STUNT 1's first loop, and the car inside
// that loop. VELQUOR_TEST_FRAMES=DIR keeps the pictures (fast.png, loop-N.png) for a look.

#include "engine/physics/Rigidbody.h"
#include "engine/render/GameView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/BotDriver.h"
#include "packages/vehicle/CarController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// (The leak suppressions for the graphics driver live with the renderer's screenshot tests.)

namespace vq {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class ChaseCameraShots : public ::testing::Test {
protected:
    void SetUp() override {
        Display::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(view.Open(o, &error)) << error;
        ASSERT_TRUE(game.PlayLevel(1, 0));
        AddBotDriver(game.world);
        for (int i = 0; i < 30 && !car; ++i) {
            game.RunFrames(1);
            const auto cars = game.world.FindObjectsOfType<CarController>();
            if (!cars.empty()) car = cars.front();
        }
        ASSERT_NE(car, nullptr);
    }

    /// Runs frames until `done` holds (false after `seconds` of game time without it).
    template <class Pred> bool RunUntil(double seconds, Pred done) {
        const double until = game.world.time.time + seconds;
        while (game.world.time.time < until) {
            game.RunFrames(1);
            if (done()) return true;
        }
        return false;
    }

    /// Draws the frame, and again without the car: the pixels that differ are what the player
    /// sees of the car (and its shadow), whatever the light or what is drawn over it.
    int CarPixels(const std::string& name) {
        const std::vector<uint8_t> with = view.Capture(game.world, kWidth, kHeight);
        faded = view.renderer.stats.faded;
        if (const char* dir = std::getenv("VELQUOR_TEST_FRAMES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, with);
        const auto parts = car->gameObject()->GetComponentsInChildren<MeshRenderer>();
        for (MeshRenderer* r : parts) r->SetEnabled(false);
        const std::vector<uint8_t> without = view.Capture(game.world, kWidth, kHeight);
        for (MeshRenderer* r : parts) r->SetEnabled(true);
        int seen = 0;
        for (size_t i = 0; i + 3 < with.size(); i += 4) {
            int change = 0;
            for (size_t c = 0; c < 3; ++c) change += std::abs(int(with[i + c]) - int(without[i + c]));
            seen += change > 30;
        }
        return seen;
    }

    glm::vec3 CarPosition() const { return car->transform()->position(); }

    test::GameHarness game;
    GameView view;
    CarController* car = nullptr;
    int faded = 0; // pieces the renderer drew faded in the last picture
};

TEST_F(ChaseCameraShots, AtTwoHundredKmhTheCarStaysLarge) {
    // The sedan tops out below 200 km/h on this straight, so it is pushed along while the
    // autopilot holds gas and boost (the boost moves the camera back to its farthest).
    ASSERT_TRUE(RunUntil(40, [&] { return CarPosition().z > 10; }));
    auto* body = car->gameObject()->GetComponent<Rigidbody>();
    ASSERT_TRUE(RunUntil(5, [&] {
        body->SetVelocity(car->transform()->forward() * (200 / 3.6f));
        return CarPosition().z > 85;
    }));
    EXPECT_NEAR(CarController::currentSpeed, 200, 5);
    // About 8,000 pixels while the camera fell behind the car; some 70,000 now.
    EXPECT_GT(CarPixels("fast"), 40000) << "the car is large on screen";
}

TEST_F(ChaseCameraShots, TheCarShowsAllTheWayRoundALoop) {
    // The camera keeps its heading through the loop: on the way up it looks up the track at the
    // car, over the top it looks through the loop's track, which is drawn faded.
    ASSERT_TRUE(RunUntil(60, [&] { return car->transform()->up().y < 0.5f; })) << "the car reached the loop";
    int shots = 0, fewest = kWidth * kHeight, most = 0, fadedOnTheWay = 0;
    while (car->transform()->up().y < 0.9f && shots < 30) {
        const int seen = CarPixels("loop-" + std::to_string(shots++));
        fewest = std::min(fewest, seen);
        most = std::max(most, seen);
        fadedOnTheWay = std::max(fadedOnTheWay, faded);
        game.RunFrames(6);
    }
    EXPECT_GT(shots, 5);
    EXPECT_GT(fewest, 20000) << "the car is seen in every picture";
    EXPECT_LT(most, kWidth * kHeight / 5) << "and the camera never ends up against or in the car";
    EXPECT_GT(fadedOnTheWay, 0) << "the loop was drawn faded on the way";
}

} // namespace
} // namespace vq
