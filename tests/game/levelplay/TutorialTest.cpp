// The driving tutorial on the first STUNT level: when it opens, its cards and voice-overs step by
// step, what it takes away while it runs (audience sound, music volume, the view, the car) and how
// all of it comes back, played through the real game scene with a new save.

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataBase.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/TutorialListner.h"
#include "game/ui/PanelCalls.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

constexpr const char* okay = "HUD/Tutorial/Card/Okay";

/// A new save playing a level, with the interface running at 1280x720, up to the spawned car.
struct StuntRun {
    test::GameHarness game;
    UiSystem ui;

    explicit StuntRun(int mode = 1, int level = 0) {
        game.world.render = [this] { ui.Update(game.world, {1280, 720}); };
        std::string why;
        EXPECT_TRUE(game.PlayLevel(mode, level, 0, &why)) << why;
        EXPECT_TRUE(Until([&] { return Controller() && Controller()->spawnedVehicle; }, 5));
    }
    ~StuntRun() {
        game.world.render = nullptr;
        Input::Reset();
    }

    GameplayController* Controller() const { return ToolsManager::gameplayController.Get(); }
    HUDListner* Hud() const { return ToolsManager::hudListner.Get(); }
    SoundManager& Sounds() const { return *ToolsManager::SoundManager(); }
    AllData& Data() const { return ToolsManager::DB()->allData; }
    GameObject* Car() const { return Controller()->spawnedVehicle.Get(); }
    GameObject* Panel() const { return Hud()->tutorialPanel.Get(); }
    TutorialListner& Tutorial() const { return *Panel()->GetComponent<TutorialListner>(); }
    bool Shown() const { return Panel()->activeInHierarchy(); }
    bool Driving() const { return Hud()->carControlsPanel->activeInHierarchy(); }
    float Music() const { return Sounds().musicSource->volume(); }
    /// The steps shown, by number from 1.
    std::vector<int> StepsShown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < Tutorial().steps.size(); ++i)
            if (Tutorial().steps[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
        return shown;
    }

    /// The saved volumes and switches, applied to the channels as the settings panel leaves them.
    void Settings(float sound, float music, bool musicOn = true) {
        Data().soundVolume = sound;
        Data().musicVolume = music;
        Data().gameMusic = musicOn;
        Sounds().Set_SoundVolume(sound);
        Sounds().Set_MusicVolume(musicOn ? music : 0.0f);
    }
    /// The countdown's GO: driving is allowed and the tutorial (if any) has opened.
    bool UpToGo() {
        return Until([&] { return Driving(); }, 15);
    }

    bool Until(const std::function<bool()>& done, double seconds) { return game.RunUntil(done, seconds); }
    void Seconds(double seconds) { game.RunSeconds(seconds); }
    template <class KeyOrButton> void Tap(KeyOrButton k) { game.Tap(k); }
};

std::vector<const AudioEvent*> EffectEvents(const SoundManager& sm) {
    // The effect channel is the one the click plays on.
    int channel = -1;
    for (const AudioEvent& e : Audio::Recorder()->events)
        if (e.kind == AudioEvent::Kind::PlayOneShot && e.clip == sm.buttonPress->name) channel = e.channel;
    std::vector<const AudioEvent*> out;
    for (const AudioEvent& e : Audio::Recorder()->events)
        if (e.channel == channel && (e.kind == AudioEvent::Kind::PlayOneShot || e.kind == AudioEvent::Kind::Stop))
            out.push_back(&e);
    return out;
}

TEST(Tutorial, OpensOnTheFirstStuntLevelOfASaveOnlyAndOnlyOnce) {
    const struct {
        const char* what;
        int mode, level;
        bool shown;
    } rows[] = {
        {"STUNT level 1", 1, 0, true},
        {"RAMP level 1", 0, 0, false},
        {"STUNT level 2", 1, 1, false},
        {"mode 3, which plays the STUNT levels", 2, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        StuntRun run(row.mode, row.level);
        EXPECT_FALSE(run.Shown()); // not during the start show and the countdown
        ASSERT_TRUE(run.UpToGo());
        EXPECT_EQ(run.Shown(), row.shown);
        EXPECT_EQ(run.Data().tutorialShowed, row.shown);
        if (!row.shown) continue;
        // The same level again, with the same save: no tutorial the second time.
        for (int i = 0; i < 5; ++i) run.game.Press(okay);
        panel::ReloadGame();
        GameplayController* first = run.Controller();
        ASSERT_TRUE(run.Until([&] { return run.Controller() && run.Controller() != first; }, 10));
        ASSERT_TRUE(run.UpToGo());
        EXPECT_FALSE(run.Shown());
        ASSERT_TRUE(run.game.SavedRecord());
        EXPECT_TRUE(run.game.SavedRecord()->tutorialShowed);
    }
}

TEST(Tutorial, EachOkayShowsTheNextCardAndCutsTheLastVoiceOff) {
    StuntRun run;
    Audio::Recorder()->events.clear();
    ASSERT_TRUE(run.UpToGo());
    ASSERT_TRUE(run.Shown());
    TutorialListner& t = run.Tutorial();
    ASSERT_EQ(t.steps.size(), 5u);
    const std::vector<std::string> headings = {"DRIVE", "STEER", "BRAKE", "BOOST", "CAMERA AND RETRY"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.StepsShown(), std::vector<int>{i + 1});
        EXPECT_EQ(run.game.TextOf("HUD/Tutorial/Card/Description/Heading"), headings[static_cast<size_t>(i)]);
        EXPECT_EQ(run.game.TextOf("HUD/Tutorial/Card/Description/Body"),
                  t.stepDescriptionBodyVal[static_cast<size_t>(i)]);
        EXPECT_EQ(run.game.TextOf("HUD/Tutorial/Card/Counter"), std::to_string(i + 1) + " / 5");
        if (i > 0) {
            // The press: the effect channel is stopped, then this step's voice-over starts, then
            // the click (after the stop, so that it is heard).
            const auto effects = EffectEvents(run.Sounds());
            ASSERT_EQ(effects.size(), 3u);
            EXPECT_EQ(effects[0]->kind, AudioEvent::Kind::Stop);
            EXPECT_EQ(effects[1]->clip, "tutorialStep" + std::to_string(i + 1));
            EXPECT_EQ(effects[2]->clip, run.Sounds().buttonPress->name);
        } else {
            bool voiced = false;
            for (const AudioEvent& e : Audio::Recorder()->events) voiced = voiced || e.clip == "tutorialStep1";
            EXPECT_TRUE(voiced);
        }
        Audio::Recorder()->events.clear();
        run.game.Press(okay);
        run.game.RunFrames(1);
    }
    EXPECT_FALSE(run.Shown());
    EXPECT_TRUE(run.StepsShown().empty());
}

TEST(Tutorial, ThreeStepsEndAfterThreePressesAndGiveBackWhatTheyTook) {
    StuntRun run;
    run.Settings(0.6f, 0.8f);
    TutorialListner& t = run.Tutorial();
    t.steps.resize(3);
    // The level's audience, cheering on a loop.
    GameObject* crowd = run.game.world.CreateGameObject("Audience");
    auto* audience = crowd->AddComponent<AudioSource>();
    audience->clip = AudioClips::Silent("crowd", 20);
    audience->loop = true;
    audience->Play();
    run.Controller()->level3DAudioSource = audience;
    GameObject* view = run.Controller()->tutorialCamera.Get();
    ASSERT_NE(view, nullptr); // STUNT level 1 has its tutorial camera
    ASSERT_TRUE(run.UpToGo());

    ASSERT_TRUE(run.Shown());
    run.game.RunFrames(2);
    EXPECT_TRUE(audience->paused());
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(Camera::main(run.game.world), view->GetComponent<Camera>());
    EXPECT_NEAR(run.Music(), 0.3f, 1e-6);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(run.Shown());
        // A cinematic camera or a break may have changed the pace meanwhile; the end sets it back.
        if (press == 3) run.game.world.time.timeScale = 0.75f;
        run.game.Press(okay);
    }
    EXPECT_FALSE(run.Shown());
    EXPECT_FALSE(t.steps[2]->activeSelf());
    EXPECT_NEAR(run.Music(), 0.8f, 1e-6);
    EXPECT_NEAR(run.Sounds().soundSource->volume(), 0.6f, 1e-6);
    EXPECT_FALSE(audience->paused());
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(Camera::main(run.game.world), run.Controller()->cameraController->gameObject()->GetComponent<Camera>());
    EXPECT_EQ(run.game.world.time.timeScale, 1);
    EXPECT_FALSE(run.Hud()->carHeldByTutorial());
}

TEST(Tutorial, MusicGoesHalfAVolumeDownButNeverBelowSilenceAndComesBack) {
    const struct {
        const char* what;
        float saved;
        bool on;
        float during, after;
    } rows[] = {
        {"loud", 0.8f, true, 0.3f, 0.8f},
        {"quieter than the half", 0.3f, true, 0.0f, 0.3f},
        // The player's music switch is off: the end must not switch it back on.
        {"switched off", 0.7f, false, 0.0f, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        StuntRun run;
        run.Settings(1, row.saved, row.on);
        ASSERT_TRUE(run.UpToGo());
        ASSERT_TRUE(run.Shown());
        EXPECT_NEAR(run.Music(), row.during, 1e-6);
        for (int i = 0; i < 5; ++i) run.game.Press(okay);
        EXPECT_FALSE(run.Shown());
        EXPECT_NEAR(run.Music(), row.after, 1e-6);
    }
}

TEST(Tutorial, WithoutStepsItEndsAtOnceAndTakesNothing) {
    StuntRun run;
    run.Settings(0.9f, 0.8f);
    run.Tutorial().steps.clear();
    ASSERT_TRUE(run.UpToGo());
    EXPECT_FALSE(run.Shown());
    EXPECT_TRUE(run.Data().tutorialShowed);
    EXPECT_NEAR(run.Music(), 0.8f, 1e-6);
    EXPECT_FALSE(run.Controller()->tutorialCamera->activeSelf());
    EXPECT_FALSE(run.Hud()->carHeldByTutorial());
    EXPECT_EQ(HUDListner::handbrakeInput, 0);
}

TEST(Tutorial, TheCarWaitsOnTheStartLineUntilTheLastCardIsClosed) {
    StuntRun run;
    ASSERT_TRUE(run.UpToGo());
    ASSERT_TRUE(run.Shown());
    const glm::vec3 start = run.Car()->transform()->position();
    const float clock = run.Hud()->timeRemaining;
    // Whatever the player holds under the card does not drive: the gas key, the gas button (which
    // code can still press), a finger on the gas pad under the veil.
    Input::QueueKey(KeyCode::W, true);
    run.Hud()->OnPress_Gas();
    GameObject* gasPad = run.game.world.Find("HUD/CarControls/Gas");
    const glm::vec2 padAt = run.ui.RectOf(gasPad).center();
    Input::QueuePointerButton(0, true, padAt);
    run.Seconds(3);
    EXPECT_FALSE(gasPad->GetComponent<Button>()->pressed());
    Input::QueuePointerButton(0, false, padAt);
    EXPECT_EQ(HUDListner::gasInput, 0);
    EXPECT_EQ(HUDListner::handbrakeInput, 10);
    EXPECT_LT(glm::length(run.Car()->transform()->position() - start), 0.2f);
    EXPECT_EQ(run.Hud()->timeRemaining, clock); // the stopwatch counts driving, not reading

    // OKAY answers Return, Space and the gamepad's south button as the other dialogs do.
    run.game.Press(okay);
    run.game.Press(okay);
    ASSERT_EQ(run.StepsShown(), std::vector<int>{3});
    run.Tap(KeyCode::Return);
    EXPECT_EQ(run.StepsShown(), std::vector<int>{4});
    run.Tap(KeyCode::Space);
    EXPECT_EQ(run.StepsShown(), std::vector<int>{5});
    run.Tap(Input::GamepadButton::South);
    EXPECT_FALSE(run.Shown());

    // Let go: the gas still held drives from here on, and the stopwatch runs.
    run.Seconds(2);
    EXPECT_EQ(HUDListner::gasInput, 1);
    EXPECT_EQ(HUDListner::handbrakeInput, 0);
    EXPECT_GT(glm::length(run.Car()->transform()->position() - start), 2.0f);
    EXPECT_GT(run.Hud()->timeRemaining, clock + 1.5f);
}

TEST(Tutorial, LeavingTheLevelUnderACardStillGivesTheMusicBack) {
    StuntRun run;
    run.Settings(1, 0.8f);
    ASSERT_TRUE(run.UpToGo());
    ASSERT_TRUE(run.Shown());
    EXPECT_NEAR(run.Music(), 0.3f, 1e-6);
    // Home from the pause panel, say: the menu scene replaces the level.
    panel::LoadMenu();
    ASSERT_TRUE(run.Until([&] { return ToolsManager::gameplayController.Get() == nullptr; }, 10));
    EXPECT_NEAR(run.Music(), 0.8f, 1e-6);
}

} // namespace
} // namespace vq
