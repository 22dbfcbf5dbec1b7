// Driving input as a player gives it, through the interface's own hit testing and selection:
// keys, gamepad buttons and the HUD's buttons held by the mouse or a finger, through the
// countdown, a pause, a retry and a restart; the pause, camera and retry keys; the arrows between
// steering and the interface selection.

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/PauseListner.h"
#include "game/props/RespawnTime.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <memory>
#include <string>

namespace vq {
namespace {

using G = Input::GamepadButton;

/// The game scene on level 0:0 with the interface running at 1280x720.
struct Level {
    test::GameHarness game;
    UiSystem ui;
    glm::vec2 screen{1280, 720};

    Level() {
        game.world.render = [this] { ui.Update(game.world, screen); };
        std::string why;
        EXPECT_TRUE(game.PlayLevel(0, 0, 0, &why)) << why;
        EXPECT_TRUE(Until([&] { return Car() != nullptr; }, 5));
    }
    ~Level() {
        game.world.render = nullptr;
        Input::Reset();
    }

    GameplayController* Controller() const { return ToolsManager::gameplayController.Get(); }
    HUDListner* Hud() const { return ToolsManager::hudListner.Get(); }
    GameObject* Car() const { return Controller() ? Controller()->spawnedVehicle.Get() : nullptr; }
    bool Driving() const { return Hud() && Hud()->carControlsPanel && Hud()->carControlsPanel->activeInHierarchy(); }
    float Speed() const { return Car()->GetComponent<CarController>()->speed(); }
    size_t PausePanels() const { return game.world.FindObjectsOfType<PauseListner>(true).size(); }
    GameObject* Find(const char* path) const { return game.world.Find(path); }

    bool Until(const std::function<bool()>& done, double seconds) { return game.RunUntil(done, seconds); }
    void Seconds(double seconds) { game.RunSeconds(seconds); }
    template <class KeyOrButton> void Tap(KeyOrButton k) { game.Tap(k); }
    /// Where the HUD's gas button lies on the screen, also while the driving buttons are hidden.
    glm::vec2 GasPad() {
        GameObject* panel = Hud()->carControlsPanel.Get();
        const bool shown = panel->activeSelf();
        panel->SetActive(true);
        ui.Layout(game.world, screen);
        const glm::vec2 at = ui.RectOf(Find("HUD/CarControls/Gas")).center();
        panel->SetActive(shown);
        return at;
    }
    /// Drops the car into the sea and waits for the retry control.
    bool FallOff() {
        Transform* t = Car()->transform();
        t->SetPosition({0, -42, 100});
        Car()->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        return Until([&] { return Hud()->retry->activeInHierarchy(); }, 2);
    }
};

struct HeldSource {
    const char* name;
    std::function<void(Level&, bool)> hold;
};

TEST(DrivingInput, GasHeldByAnySourceDrivesThroughCountdownPauseRetryAndRestart) {
    const std::vector<HeldSource> sources = {
        {"key W", [](Level&, bool d) { Input::QueueKey(KeyCode::W, d); }},
        {"key Up", [](Level&, bool d) { Input::QueueKey(KeyCode::Up, d); }},
        {"gamepad south", [](Level&, bool d) { Input::QueueGamepadButton(G::South, d); }},
        {"mouse on the gas button", [](Level& r, bool d) { Input::QueuePointerButton(0, d, r.GasPad()); }},
        {"finger on the gas button",
         [](Level& r, bool d) {
             Input::QueueTouch(7, d ? Input::TouchPhase::Began : Input::TouchPhase::Ended, r.GasPad());
         }},
    };
    for (const HeldSource& s : sources) {
        auto run = std::make_unique<Level>();
        Level& r = *run;
        // Held from the start show on: the car goes at "GO" without a new press.
        s.hold(r, true);
        ASSERT_TRUE(r.Until([&] { return r.Driving(); }, 20)) << s.name;
        r.Seconds(1.5);
        EXPECT_EQ(HUDListner::gasInput, 1) << s.name;
        EXPECT_GT(r.Speed(), 3) << s.name;
        // Still held through a pause and a resume.
        r.Tap(KeyCode::Escape);
        EXPECT_EQ(r.game.world.time.timeScale, 0) << s.name;
        r.Tap(KeyCode::Escape);
        EXPECT_EQ(r.game.world.time.timeScale, 1) << s.name;
        r.Seconds(0.2);
        EXPECT_EQ(HUDListner::gasInput, 1) << s.name;
        // And through a fall and a retry: the car drives off the checkpoint at once.
        ASSERT_TRUE(r.FallOff()) << s.name;
        r.Tap(KeyCode::R);
        EXPECT_FALSE(r.Hud()->retry->activeSelf()) << s.name;
        r.Seconds(1.5);
        EXPECT_EQ(HUDListner::gasInput, 1) << s.name;
        EXPECT_GT(r.Speed(), 3) << s.name;
        // Let go: the gas goes with it.
        s.hold(r, false);
        r.game.RunFrames(2);
        EXPECT_EQ(HUDListner::gasInput, 0) << s.name;
    }
}

TEST(DrivingInput, KeyHeldThroughARestartFromThePausePanelDrivesTheNewRun) {
    Level r;
    ASSERT_TRUE(r.Until([&] { return r.Driving(); }, 20));
    const Component* first = r.Controller();
    Input::QueueKey(KeyCode::W, true);
    r.Tap(KeyCode::P);
    r.Tap(KeyCode::R); // restart from the pause panel
    ASSERT_TRUE(r.Until([&] { return r.Controller() && r.Controller() != first && r.Driving(); }, 30));
    r.Seconds(1.5);
    EXPECT_GT(r.Speed(), 3);
}

TEST(DrivingInput, ReleasingOneSourceLeavesTheOthersHolding) {
    Level r;
    ASSERT_TRUE(r.Until([&] { return r.Driving(); }, 20));
    const glm::vec2 gas = r.GasPad();
    // Key and button together; the key goes first, then the button.
    Input::QueueKey(KeyCode::W, true);
    Input::QueuePointerButton(0, true, gas);
    r.game.RunFrames(2);
    Input::QueueKey(KeyCode::W, false);
    r.game.RunFrames(2);
    EXPECT_EQ(HUDListner::gasInput, 1);
    Input::QueuePointerButton(0, false, gas);
    r.game.RunFrames(2);
    EXPECT_EQ(HUDListner::gasInput, 0);
    // The other way round, and for steering: the button lets go, the key still steers.
    Input::QueueKey(KeyCode::A, true);
    r.game.RunFrames(1);
    r.Hud()->OnPress_LeftSteer();
    r.Hud()->OnRelease_Steer1();
    r.game.RunFrames(1);
    EXPECT_EQ(HUDListner::steerInput, -1);
    // Both sides held: the one pressed last wins, and letting it go hands back to the other.
    Input::QueueKey(KeyCode::D, true);
    r.game.RunFrames(1);
    EXPECT_EQ(HUDListner::steerInput, 1);
    Input::QueueKey(KeyCode::D, false);
    r.game.RunFrames(1);
    EXPECT_EQ(HUDListner::steerInput, -1);
    Input::QueueKey(KeyCode::A, false);
    r.game.RunFrames(1);
    EXPECT_EQ(HUDListner::steerInput, 0);
}

TEST(DrivingInput, ArrowsDriveWhileNoPanelIsOpenAndMoveTheSelectionOnlyOnAPanel) {
    Level r;
    ASSERT_TRUE(r.Until([&] { return r.Driving(); }, 20));
    struct Arrow {
        KeyCode key;
        float* input;
        float held;
    };
    const Arrow arrows[] = {{KeyCode::Left, &HUDListner::steerInput, -1},
                            {KeyCode::Right, &HUDListner::steerInput, 1},
                            {KeyCode::Up, &HUDListner::gasInput, 1},
                            {KeyCode::Down, &HUDListner::brakeInput, 1}};
    for (const Arrow& a : arrows) {
        Input::QueueKey(a.key, true);
        r.game.RunFrames(2);
        EXPECT_EQ(*a.input, a.held) << static_cast<int>(a.key);
        EXPECT_EQ(r.ui.selected(), nullptr) << static_cast<int>(a.key);
        Input::QueueKey(a.key, false);
        r.game.RunFrames(2);
        EXPECT_EQ(*a.input, 0) << static_cast<int>(a.key);
    }
    // Space is the handbrake, not a way into the HUD's buttons.
    r.Tap(KeyCode::Space);
    r.Tap(KeyCode::Space);
    EXPECT_EQ(r.ui.selected(), nullptr);
    EXPECT_EQ(r.PausePanels(), 0u);
    // Tab still reaches them.
    r.Tap(KeyCode::Tab);
    EXPECT_NE(r.ui.selected(), nullptr);
    // On the pause panel the arrows move the selection and drive nothing.
    r.Tap(KeyCode::Escape);
    ASSERT_EQ(r.PausePanels(), 1u);
    r.Tap(KeyCode::Down);
    Component* picked = r.ui.selected();
    ASSERT_NE(picked, nullptr);
    EXPECT_NE(picked->gameObject()->transform()->root()->gameObject()->GetComponent<PauseListner>(), nullptr);
    Input::QueueKey(KeyCode::Down, true);
    r.game.RunFrames(1);
    EXPECT_NE(r.ui.selected(), picked);
    EXPECT_EQ(HUDListner::brakeInput, 0);
    Input::QueueKey(KeyCode::Down, false);
    Input::QueueKey(KeyCode::Left, true);
    r.game.RunFrames(1);
    EXPECT_EQ(HUDListner::steerInput, 0);
}

TEST(DrivingInput, PauseKeysOpenOnePanelAndResumeThroughIt) {
    Level r;
    ASSERT_TRUE(r.Until([&] { return r.Driving(); }, 20));
    const std::vector<std::pair<const char*, std::function<void()>>> keys = {
        {"Escape", [&] { r.Tap(KeyCode::Escape); }},
        {"P", [&] { r.Tap(KeyCode::P); }},
        {"gamepad Start", [&] { r.Tap(G::Start); }},
    };
    for (const auto& [name, press] : keys) {
        press();
        EXPECT_EQ(r.PausePanels(), 1u) << name;
        EXPECT_EQ(r.game.world.time.timeScale, 0) << name;
        EXPECT_FALSE(r.Driving()) << name;
        // Every other way in finds the panel already open.
        r.Hud()->OnPress_Pause();
        ToolsManager::GameManager()->InstantiateUI_Pause();
        r.game.RunFrames(1);
        EXPECT_EQ(r.PausePanels(), 1u) << name;
        // The same key again resumes: one press, time back, panel gone, driving again.
        press();
        EXPECT_EQ(r.PausePanels(), 0u) << name;
        EXPECT_EQ(r.game.world.time.timeScale, 1) << name;
        EXPECT_TRUE(r.Driving()) << name;
    }
}

TEST(DrivingInput, CameraAndRetryKeys) {
    Level r;
    ASSERT_TRUE(r.Until([&] { return r.Driving(); }, 20));
    ChaseCamera* chase = r.Controller()->cameraController.Get();
    const std::vector<std::pair<const char*, std::function<void()>>> cameraKeys = {
        {"C", [&] { r.Tap(KeyCode::C); }}, {"gamepad north", [&] { r.Tap(G::North); }}};
    for (const auto& [name, press] : cameraKeys) {
        const ChaseView before = chase->view;
        press();
        EXPECT_NE(chase->view, before) << name;
    }
    // R does nothing while there is nothing to retry.
    const bool revivedBefore = r.Controller()->isRevived;
    r.Tap(KeyCode::R);
    EXPECT_EQ(r.Controller()->isRevived, revivedBefore);
    // Off the track, the retry is the selected button and the ring leaves time to find it.
    const std::vector<std::pair<const char*, std::function<void()>>> retryKeys = {
        {"R", [&] { r.Tap(KeyCode::R); }},
        {"Return", [&] { r.Tap(KeyCode::Return); }},
        {"gamepad south", [&] { r.Tap(G::South); }},
        {"gamepad back", [&] { r.Tap(G::Back); }},
    };
    for (const auto& [name, press] : retryKeys) {
        r.Seconds(0.2); // back on the track for a moment after the last retry
        ASSERT_TRUE(r.FallOff()) << name;
        Button* retry = r.Hud()->retry->GetComponent<Button>();
        r.game.RunFrames(1);
        EXPECT_EQ(r.ui.selected(), retry) << name;
        const RespawnTime* ring = r.Hud()->retry->GetComponentInChildren<RespawnTime>(true);
        EXPECT_GE(ring->delayTimes + ring->duration, 8) << name;
        press();
        EXPECT_FALSE(r.Hud()->retry->activeSelf()) << name;
        EXPECT_GT(r.Car()->transform()->position().y, -10) << name;
        EXPECT_FALSE(r.Controller()->levelFail) << name;
    }
}

} // namespace
} // namespace vq
