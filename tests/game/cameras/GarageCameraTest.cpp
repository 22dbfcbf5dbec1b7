// The garage's camera rig: the orbit camera, the turntable and orbiting by hand, on a small rig
// built in code (the rig at the orbit centre, a lens 6 m behind it, the spot the car stands on).

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/CameraTools.h"
#include "game/cameras/CemaraInGarage.h"
#include "game/cameras/GarageCameraDrag.h"
#include "game/cameras/VehicleSelCameraHandler.h"
#include "tests/support/GameHarness.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vq {
namespace {

constexpr float kLens = 6; // m from the orbit centre

class GarageRig : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
        Build();
    }
    void TearDown() override { Input::Reset(); }

    void Build() {
        spot = game.world.CreateGameObject("Spot")->transform();
        rig = game.world.CreateGameObject("GarageCamera");
        rig->transform()->SetPosition({0, 1, 0});
        lens = game.world.CreateGameObject("Lens", rig->transform())->transform();
        lens->localPosition = {0, 0, -kLens};
        lens->gameObject()->AddComponent<Camera>();
    }
    /// Everything gone, and a new rig in its place: the next row of a table.
    void Rebuild() {
        for (GameObject* root : game.world.RootObjects()) game.world.Destroy(root);
        game.RunFrames(1);
        game.world.render = nullptr;
        game.world.time.timeScale = 1;
        Input::Reset();
        Build();
    }

    /// The orbit camera on the rig, set to look from yaw `yaw` and pitch `pitch` in the scene.
    VehicleSelCameraHandler* AddOrbit(float yaw = 30, float pitch = 20) {
        rig->transform()->SetRotation(YawPitchRotation(yaw, pitch));
        auto* orbit = rig->AddComponent<VehicleSelCameraHandler>();
        orbit->target = spot;
        return orbit;
    }
    CemaraInGarage* AddTurntable(float wait, float speed = 30) {
        auto* turntable = rig->AddComponent<CemaraInGarage>();
        turntable->wait = wait;
        turntable->speed = speed;
        return turntable;
    }
    /// The interface of a game view over the 3D view, with one button.
    void AddInterface() {
        GameObject* canvas = game.world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
        GameObject* b = game.world.CreateGameObject("Buy", canvas->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = buttonAt;
        rt->sizeDelta = {240, 100};
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        game.world.render = [this] { ui.Update(game.world, {1280, 720}); };
    }
    void RunSeconds(double s) {
        const double until = game.world.time.unscaledTime + s;
        while (game.world.time.unscaledTime + 1e-9 < until) game.world.Frame(test::frameSeconds);
    }
    float Yaw() const { return YawPitchOf(rig->transform()->rotation()).x; }
    float Pitch() const { return YawPitchOf(rig->transform()->rotation()).y; }
    glm::vec3 Centre() const { return rig->transform()->position(); }

    test::GameHarness game;
    UiSystem ui;
    Transform* spot = nullptr;
    GameObject* rig = nullptr;
    Transform* lens = nullptr;
    glm::vec2 buttonAt{200, 100};
};

/// Differences of yaw, degrees, across the +-180 seam.
float YawDelta(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST(GarageCameraMath, SmoothingStepMatchesWorkedExamples) {
    // Worked by hand from the step: omega = 2 / T, k = omega dt, e = 1 / (1 + k + 0.48 k^2 + 0.235 k^3).
    const struct {
        float current, goal, velocity, smoothTime, dt, value, newVelocity;
    } cases[] = {
        {0, 10, 0, 0.15f, 1 / 60.0f, 0.210512f, 23.73209f},
        {10, 0, 0, 0.2f, 0.1f, 7.366483f, -36.83241f},
        {9.9f, 10, 100, 0.15f, 1 / 60.0f, 10, 0}, // would pass the goal: lands on it, at rest
        {3, 10, 5, 0.15f, 0, 3, 5},               // no time, no change
    };
    for (const auto& c : cases) {
        float v = c.velocity;
        EXPECT_NEAR(SmoothDamp(c.current, c.goal, v, c.smoothTime, c.dt), c.value, 1e-4f) << c.current;
        EXPECT_NEAR(v, c.newVelocity, 1e-3f) << c.current;
    }
    // Two steps carry the velocity.
    float v = 0;
    const float once = SmoothDamp(0, 10, v, 0.15f, 1 / 60.0f);
    EXPECT_NEAR(SmoothDamp(once, 10, v, 0.15f, 1 / 60.0f), 0.733400f, 1e-4f);

    // A vector is tested once, as a whole: x passes its goal here, but the vector does not.
    glm::vec3 vel{200, -60, 0};
    glm::vec3 p = SmoothDamp(glm::vec3(0), glm::vec3(1, 1, 0), vel, 0.1f, 1 / 60.0f);
    EXPECT_NEAR(p.x, 2.433311f, 1e-4f);
    EXPECT_NEAR(p.y, -0.672196f, 1e-4f);
    EXPECT_NEAR(vel.y, -23.88852f, 1e-3f);
    vel = {200, 100, 0};
    p = SmoothDamp(glm::vec3(0), glm::vec3(1, 1, 0), vel, 0.1f, 1 / 60.0f);
    EXPECT_EQ(p, glm::vec3(1, 1, 0));
    EXPECT_EQ(vel, glm::vec3(0));
}

TEST(GarageCameraMath, ClampAngleAndTheSwayWave) {
    const struct {
        float angle, expected;
    } angles[] = {{400, 40}, {-400, 10}, {725, 60}, {35, 35}, {5, 10}, {-30, 10}, {80, 60}};
    for (const auto& a : angles) EXPECT_EQ(VehicleSelCameraHandler::ClampAngle(a.angle, 10, 60), a.expected) << a.angle;

    // Speed 2, angle 1: a triangle between -0.5 and +0.5 with a period of 1 s of game time.
    test::GameHarness game;
    auto* orbit = game.world.CreateGameObject("Rig")->AddComponent<VehicleSelCameraHandler>();
    const struct {
        double time;
        float sway;
    } wave[] = {{0, -0.5f}, {0.25, 0}, {0.5, 0.5f}, {0.75, 0}, {1.0, -0.5f}, {3.5, 0.5f}};
    for (const auto& w : wave) {
        game.world.time.time = w.time;
        EXPECT_NEAR(orbit->CameraMotion(2, 1), w.sway, 1e-5f) << w.time;
    }
}

TEST_F(GarageRig, PitchIsKeptWithinItsLimitsAndTheRigOnlyTurns) {
    const struct {
        float scenePitch;
        float setPitch; // given to y after the first frame; NAN: none
        float settles;
    } cases[] = {{80, NAN, 60}, {-20, NAN, 10}, {5, NAN, 10}, {35, 400, 40}};
    for (const auto& c : cases) {
        VehicleSelCameraHandler* orbit = AddOrbit(30, c.scenePitch);
        const glm::vec3 placed = rig->transform()->position();
        game.RunFrames(1);
        if (!std::isnan(c.setPitch)) {
            orbit->y = c.setPitch;
            game.RunFrames(1);
        }
        EXPECT_FLOAT_EQ(orbit->y, c.settles) << c.scenePitch; // at once
        RunSeconds(2);
        EXPECT_FLOAT_EQ(orbit->y, c.settles) << c.scenePitch;
        EXPECT_NEAR(Pitch(), c.settles, 0.01f) << c.scenePitch;
        EXPECT_NEAR(Yaw(), 30, 0.01f) << c.scenePitch;
        // updatePosition is off: the rig stays where the scene put it; the lens circles it.
        EXPECT_EQ(rig->transform()->position(), placed) << c.scenePitch;
        EXPECT_NEAR(lens->position().y - Centre().y, kLens * std::sin(glm::radians(c.settles)), 1e-3f);
        Rebuild();
    }
}

TEST_F(GarageRig, WithoutATargetNothingMoves) {
    VehicleSelCameraHandler* orbit = AddOrbit(30, 20);
    orbit->target = nullptr;
    const glm::quat before = rig->transform()->rotation();
    RunSeconds(1);
    EXPECT_EQ(rig->transform()->rotation(), before);
    EXPECT_EQ(orbit->distance, 10);
}

TEST_F(GarageRig, AnObstacleOnABlockingLayerPullsTheCameraIn) {
    constexpr int kScenery = 8;
    const struct {
        int mask;
        float expected;
    } cases[] = {{1 << kScenery, 1.4f}, {0, 2.5f}, {1 << 3, 2.5f}};
    for (const auto& c : cases) {
        // The camera is the rig itself here, placed by the orbit camera.
        VehicleSelCameraHandler* orbit = AddOrbit(0, 20);
        orbit->updatePosition = true;
        orbit->lineOfSightMask = c.mask;
        const glm::vec3 centre = spot->position() + glm::vec3(0, 1, 0);
        const glm::quat facing = YawPitchRotation(0, 20);
        const glm::vec3 back = facing * glm::vec3(0, 0, -1);
        GameObject* wall = game.world.CreateGameObject("Wall");
        wall->layer = kScenery;
        wall->transform()->SetPosition(centre + back * 1.5f);
        wall->transform()->SetRotation(facing);
        wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};

        EXPECT_NEAR(orbit->AdjustLineOfSight(centre, back), c.mask == 1 << kScenery ? 1.4f : 10.0f, 1e-3f) << c.mask;
        RunSeconds(3);
        EXPECT_NEAR(glm::length(rig->transform()->position() - centre), c.expected, 1e-3f) << c.mask;
        Rebuild();
    }
}

TEST_F(GarageRig, TurntableKeepsItsSpeedWithinBoundsAndTurnsEitherWay) {
    const struct { float speed, rate; } cases[] = {{30, 30}, {-30, -30}, {500, 100}, {-500, -100}};
    for (const auto& c : cases) {
        AddOrbit(0, 20);
        CemaraInGarage* turntable = AddTurntable(0, c.speed);
        const double firstStep = game.world.time.fixedTime;
        while (game.world.time.fixedTime == firstStep) game.RunFrames(1);
        EXPECT_EQ(turntable->speed, c.rate) << c.speed; // cut at the first step
        game.RunFrames(2);
        ASSERT_TRUE(turntable->rotate);
        const float from = Yaw();
        const double t0 = game.world.time.fixedTime;
        RunSeconds(0.5);
        const double turned = game.world.time.fixedTime - t0;
        EXPECT_NEAR(YawDelta(from, Yaw()), c.rate * turned, 1e-2f) << c.speed;
        Rebuild();
    }
}

TEST_F(GarageRig, TurntableCirclesTheCarAtOneHeight) {
    AddOrbit(0, 25);
    AddTurntable(1, 90);
    RunSeconds(1.1);
    const float height = lens->position().y;
    const glm::vec3 centre = Centre();
    RunSeconds(2); // half a turn and more
    EXPECT_NEAR(lens->position().y, height, 1e-3f);
    EXPECT_NEAR(glm::length(lens->position() - centre), kLens, 1e-3f);
    EXPECT_NEAR(Pitch(), 25, 1e-2f);
    // Still looking at the orbit centre.
    EXPECT_GT(glm::dot(lens->forward(), glm::normalize(centre - lens->position())), 0.9999f);
}

TEST_F(GarageRig, TurntableTakesOverAfterItsWaitInGameTime) {
    const struct {
        float timeScale;
        double realSeconds;
    } cases[] = {{1, 2}, {0.5f, 4}};
    for (const auto& c : cases) {
        VehicleSelCameraHandler* orbit = AddOrbit(40, 30);
        CemaraInGarage* turntable = AddTurntable(2);
        game.world.time.timeScale = c.timeScale;
        const double t0 = game.world.time.unscaledTime;
        RunSeconds(c.realSeconds - 0.1);
        EXPECT_TRUE(orbit->enabled()) << c.timeScale;
        EXPECT_FALSE(turntable->rotate) << c.timeScale;
        const float before = Yaw();
        while (!turntable->rotate && game.world.time.unscaledTime < t0 + c.realSeconds + 1) game.RunFrames(1);
        // The wait begins at the first frame, with the turntable's start.
        EXPECT_NEAR(game.world.time.unscaledTime - t0, c.realSeconds, 2 * test::frameSeconds) << c.timeScale;
        EXPECT_FALSE(orbit->enabled()) << c.timeScale;
        // The rig stays in its last pose: the turntable goes on from there.
        EXPECT_NEAR(YawDelta(before, Yaw()), 0, 0.01f) << c.timeScale;
        Rebuild();
    }
}

TEST_F(GarageRig, ShowingTheGarageAgainStartsOver) {
    VehicleSelCameraHandler* orbit = AddOrbit(40, 30);
    orbit->visibleMouseCursor = false;
    CemaraInGarage* turntable = AddTurntable(1);
    game.RunFrames(1);
    EXPECT_FALSE(Input::cursorVisible());
    RunSeconds(3);
    ASSERT_TRUE(turntable->rotate);
    EXPECT_FALSE(Input::cursorVisible()); // the turntable's part of the garage still hides it

    rig->SetActive(false);
    EXPECT_TRUE(Input::cursorVisible());
    RunSeconds(1);
    rig->SetActive(true);
    EXPECT_FALSE(Input::cursorVisible());
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(turntable->rotate);
    RunSeconds(0.9);
    EXPECT_FALSE(turntable->rotate);
    EXPECT_NEAR(Yaw(), 40, 0.01f); // settled again on the scene's view
    RunSeconds(0.2);
    EXPECT_TRUE(turntable->rotate);
    EXPECT_FALSE(orbit->enabled());
}

TEST_F(GarageRig, OnlyADragOnThe3DViewOrbits) {
    enum class By { Mouse, Finger };
    const struct {
        By by;
        bool onButton;
    } cases[] = {{By::Mouse, false}, {By::Mouse, true}, {By::Finger, false}, {By::Finger, true}};
    for (const auto& c : cases) {
        AddInterface();
        VehicleSelCameraHandler* orbit = AddOrbit(0, 20);
        CemaraInGarage* turntable = AddTurntable(0.5f, 0); // standing still, so the pose is known
        auto* drag = rig->AddComponent<GarageCameraDrag>();
        RunSeconds(1);
        ASSERT_TRUE(turntable->rotate);
        const float yaw = Yaw(), pitch = Pitch();

        // 72 px right and 36 px up on a 720 px screen: a tenth and a twentieth of its height.
        const glm::vec2 from = c.onButton ? buttonAt : glm::vec2(700, 400);
        const glm::vec2 to = from + glm::vec2(72, 36);
        if (c.by == By::Mouse) {
            Input::QueuePointerButton(0, true, from);
            game.RunFrames(1);
            Input::QueuePointerMove(from + glm::vec2(36, 18));
            game.RunFrames(1);
            Input::QueuePointerMove(to);
            game.RunFrames(1);
            Input::QueuePointerButton(0, false, to);
        } else {
            Input::QueueTouch(7, Input::TouchPhase::Began, from);
            game.RunFrames(1);
            Input::QueueTouch(7, Input::TouchPhase::Moved, from + glm::vec2(36, 18));
            game.RunFrames(1);
            Input::QueueTouch(7, Input::TouchPhase::Moved, to);
            game.RunFrames(1);
            Input::QueueTouch(7, Input::TouchPhase::Ended, to);
        }
        game.RunFrames(1);
        const int row = static_cast<int>(c.by) * 2 + c.onButton;
        if (c.onButton) {
            EXPECT_FALSE(drag->orbiting()) << row;
            EXPECT_TRUE(turntable->rotate) << row;
            EXPECT_FALSE(orbit->enabled()) << row;
        } else {
            EXPECT_TRUE(drag->orbiting()) << row;
            EXPECT_TRUE(turntable->held()) << row;
            EXPECT_FALSE(turntable->rotate) << row;
            EXPECT_TRUE(orbit->enabled()) << row;
            // Right turns the car along (the yaw goes down), up lowers the camera.
            EXPECT_NEAR(YawDelta(yaw, orbit->x), -18, 1e-3f) << row;
            EXPECT_NEAR(orbit->y, pitch - 9, 1e-3f) << row;
        }
        Rebuild();
    }
}

TEST_F(GarageRig, TheTurntableResumesWhereThePlayerLeftItAfterTheIdleTime) {
    AddInterface();
    VehicleSelCameraHandler* orbit = AddOrbit(0, 20);
    CemaraInGarage* turntable = AddTurntable(0.5f);
    auto* drag = rig->AddComponent<GarageCameraDrag>();
    RunSeconds(1.5);
    ASSERT_TRUE(turntable->rotate);

    // Drag far left and far down: the yaw follows, the pitch stops at its upper limit.
    Input::QueuePointerButton(0, true, {900, 600});
    game.RunFrames(1);
    Input::QueuePointerMove({540, 60}); // half a screen height left, 3/4 down
    game.RunFrames(1);
    const float dragged = orbit->x;
    EXPECT_EQ(orbit->y, orbit->yMaxLimit);
    RunSeconds(1); // held still: the view settles on the drag, the turntable waits
    Input::QueuePointerButton(0, false, {540, 60});
    game.RunFrames(1);
    EXPECT_NEAR(YawDelta(dragged, Yaw()), 0, 0.01f);
    EXPECT_NEAR(Pitch(), orbit->yMaxLimit, 0.01f);

    RunSeconds(drag->resumeAfter - 0.1);
    EXPECT_TRUE(turntable->held());
    EXPECT_FALSE(turntable->rotate);
    // Across the resume, frame to frame, the view only moves by the turntable's steps.
    float last = Yaw();
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        game.RunFrames(1);
        largest = std::max(largest, std::abs(YawDelta(last, Yaw())));
        last = Yaw();
    }
    EXPECT_FALSE(drag->orbiting());
    EXPECT_TRUE(turntable->rotate);
    EXPECT_FALSE(orbit->enabled());
    EXPECT_LE(largest, turntable->speed * 0.02f + 1e-3f);
    EXPECT_NEAR(Pitch(), orbit->yMaxLimit, 0.01f); // it turns on at the player's pitch
}

TEST_F(GarageRig, ADragBeforeTheWaitEndsPutsTheTurntableOff) {
    VehicleSelCameraHandler* orbit = AddOrbit(0, 20);
    CemaraInGarage* turntable = AddTurntable(1);
    rig->AddComponent<GarageCameraDrag>();
    game.RunFrames(1);
    Input::QueueTouch(1, Input::TouchPhase::Began, {600, 300});
    game.RunFrames(1);
    Input::QueueTouch(1, Input::TouchPhase::Moved, {500, 300});
    RunSeconds(1.5); // the finger rests on the view past the wait
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(turntable->rotate);
    Input::QueueTouch(1, Input::TouchPhase::Ended, {500, 300});
    RunSeconds(2.9);
    EXPECT_FALSE(turntable->rotate);
    RunSeconds(0.2);
    EXPECT_TRUE(turntable->rotate);
}

TEST_F(GarageRig, TheRightStickTurnsAsFarAtAnyFrameRate) {
    for (const double frame : {1 / 30.0, 1 / 60.0, 1 / 144.0}) {
        VehicleSelCameraHandler* orbit = AddOrbit(0, 30);
        auto* drag = rig->AddComponent<GarageCameraDrag>();
        game.world.Frame(frame);
        const float x = orbit->x;
        Input::QueueGamepadAxis(Input::GamepadAxis::RightX, 1);
        const double until = game.world.time.time + 0.5;
        while (game.world.time.time + 1e-9 < until) game.world.Frame(frame);
        Input::QueueGamepadAxis(Input::GamepadAxis::RightX, 0);
        // Full right for half a second at 120 degrees per second; the view turns right.
        EXPECT_NEAR(YawDelta(x, orbit->x), -0.5f * drag->stickDegrees, 0.5f) << frame;
        EXPECT_NEAR(orbit->y, 30, 1e-3f) << frame;
        Rebuild();
    }
}

} // namespace
} // namespace vq
