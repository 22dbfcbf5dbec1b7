// The level as it is played: the game scene with the test level and vehicle 0, run in game time
// through the real components.

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraLookAtPlayer.h"
#include "game/cameras/OnCamera.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/CountdownHandler.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/VehicleTriggerHandler.h"
#include "game/props/Explode.h"
#include "game/props/RespawnTime.h"
#include "packages/vehicle/CarController.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <string>
#include <utility>

namespace vq {
namespace {

// Drives the loaded game scene frame by frame and checks what the player would see, hear and be
// able to do. The fixture brings the scene up to the spawned car; a test then usually waits for
// the countdown to hand over the controls, presses HUD buttons or places the car at a zone, and
// polls until the reaction shows. The scene's objects are reached through the ToolsManager
// statics, and sounds are read from the audio recorder, whose event list grows until a test clears
// it. Time limits and measured delays use the world's own clock, stepped by a fixed frame length.
// The parameterised suite at the end lets the bot drive whole levels.
class LevelPlay : public ::testing::Test {
protected:
    test::GameHarness game;

    void SetUp() override { Play(0, 0); }

    /// The game scene with level `level` of mode `mode` and vehicle 0, up to the spawned car.
    void Play(int mode, int level) {
        // Filled in by PlayLevel, so that a failed start reports its reason with the assertion. A
        // fatal failure here, during SetUp, also keeps the test body from running.
        std::string why;
        ASSERT_TRUE(game.PlayLevel(mode, level, 0, &why)) << why;
        ASSERT_TRUE(RunUntil([&] { return Controller() && Car(); }, 5));
    }

    GameplayController* Controller() const { return ToolsManager::gameplayController.Get(); }
    HUDListner* Hud() const { return ToolsManager::hudListner.Get(); }
    // Null until the controller exists and has spawned the vehicle, which is why Play waits for
    // both. It is looked up anew on each call, so a test always sees the vehicle the controller
    // holds now.
    GameObject* Car() const { return Controller() ? Controller()->spawnedVehicle.Get() : nullptr; }
    SoundManager& Sounds() const { return *ToolsManager::SoundManager(); }
    bool Driving() const { return Hud() && Hud()->carControlsPanel && Hud()->carControlsPanel->activeSelf(); }
    GameObject* Find(const char* name) const { return game.world.Find(name); }

    /// Frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = game.world.time.time + seconds;
        // The condition is tested before the first frame, so one that already holds costs no game
        // time, and the caller continues in the very frame in which it came true.
        while (!done()) {
            if (game.world.time.time > until && game.world.time.unscaledTime > until) return false;
            game.world.Frame(test::frameSeconds);
        }
        return true;
    }
    void RunSeconds(double seconds) {
        // The clock is a sum of frame lengths and may land a hair below the target; the 1e-9 in
        // the loop keeps such rounding from adding one frame more.
        const double until = game.world.time.time + seconds;
        while (game.world.time.time + 1e-9 < until) game.world.Frame(test::frameSeconds);
    }
    // The controls panel comes on with the countdown's last step, so its being active marks the
    // start of driving. The 15 seconds have to cover the start show and the countdown together.
    void DriveOff() {
        ASSERT_TRUE(RunUntil([&] { return Driving(); }, 15));
    }
    /// Puts the car somewhere, still.
    void Place(glm::vec3 at) {
        Car()->transform()->SetPosition(at);
        // The identity rotation, w first: the car faces +z, the direction in which the hammer and
        // finish tests then push it.
        Car()->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        auto* rb = Car()->GetComponent<Rigidbody>();
        // Moving the transform leaves the body's motion as it was; without these two resets the
        // car would leave the new place with its old speed and spin.
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The names of the one-shot clips in the order they were played since the event list was last
    // cleared. Other kinds of event, such as stops, are left out.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : Audio::Recorder()->events)
            if (e.kind == AudioEvent::Kind::PlayOneShot) out.push_back(e.clip);
        return out;
    }
};

TEST_F(LevelPlay, StartShowLeadsIntoTheCountdownStepByStepWithItsSounds) {
    GameObject* countdown = Controller()->countdownTimer.Get();
    ASSERT_NE(countdown, nullptr);
    auto* handler = countdown->GetComponent<CountdownHandler>();
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(Hud()->timeText->text, "00:45"); // the level's time value before driving
    ASSERT_TRUE(RunUntil([&] { return countdown->activeSelf(); }, 10));
    // Drops the start show's sounds, so that the first comparison below sees those of Three alone.
    Audio::Recorder()->events.clear();
    EXPECT_EQ(HUDListner::handbrakeInput, 10); // the start show ends with the handbrake pulled
    const char* steps[] = {"Three", "Two", "One", "Go"};
    // The order within a row matters, because the lists are compared element by element: the first
    // three steps play their number before the background sound, Go plays the background first.
    const std::vector<std::vector<ClipPtr>> sounds = {{Sounds().countdownTimer3, Sounds().countdownBg},
                                                      {Sounds().countdownTimer2, Sounds().countdownBg},
                                                      {Sounds().countdownTimer1, Sounds().countdownBg},
                                                      {Sounds().countdownBg, Sounds().countdownTimerEnd}};
    for (int i = 0; i < 4; ++i) {
        // nextStep is the index of the step still to come, so it turns to i + 1 when step i has
        // run: 1 with Three on show, 4 with Go.
        ASSERT_TRUE(RunUntil([&] { return handler->nextStep() == i + 1; }, 2)) << steps[i];
        // All four labels are checked at each step, which also catches an earlier one left
        // showing.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(countdown->transform()->Find(steps[k])->gameObject()->activeSelf(), k == i)
                << steps[i] << " " << k;
        std::vector<std::string> expected;
        for (const ClipPtr& c : sounds[static_cast<size_t>(i)]) expected.push_back(c->name);
        EXPECT_EQ(OneShots(), expected) << steps[i];
        EXPECT_EQ(Driving(), i == 3) << steps[i];
        // Each step is compared with its own sounds only, so the list starts empty again.
        Audio::Recorder()->events.clear();
    }
    // "GO" hands the car over.
    EXPECT_TRUE(Controller()->cameraController->gameObject()->activeSelf());
    EXPECT_FALSE(Car()->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(HUDListner::handbrakeInput, 0);
    EXPECT_TRUE(Hud()->timerIsRunning);
    // Until a gate is passed the checkpoint is the spawn point, so an early retry has somewhere to
    // return to.
    EXPECT_EQ(Controller()->checkpoint.Get(), Controller()->vehicleSpawnPoint.Get());
    EXPECT_TRUE(Find("WRONG_WAY_BANNER")->transform()->GetChild(0)->gameObject()->activeSelf());
    // The fifth step removes the countdown.
    RunSeconds(1.2);
    EXPECT_EQ(Controller()->countdownTimer.Get(), nullptr);
}

TEST_F(LevelPlay, StopwatchAndTimeReadouts) {
    HUDListner* hud = Hud();
    // The running stopwatch is expected one second ahead with the fraction cut off: 58.99 + 1 is
    // 59.99 and reads 00:59, while 59.5 + 1 is 60.5 and reads 01:00.
    const std::pair<float, const char*> stopwatch[] = {
        {0, "00:01"}, {59.5f, "01:00"}, {58.99f, "00:59"}, {119, "02:00"}};
    for (auto [t, text] : stopwatch) {
        hud->DisplayTime(t);
        EXPECT_EQ(hud->timeText->text, text) << t;
    }
    // SetTime shows the value as it is, without the extra second: 90 reads 01:30. Get_Time hands
    // the same number back.
    const std::pair<int, const char*> times[] = {{90, "01:30"}, {5, "00:05"}};
    for (auto [t, text] : times) {
        hud->SetTime(t);
        EXPECT_EQ(hud->timeText->text, text) << t;
        EXPECT_EQ(hud->Get_Time(), static_cast<float>(t));
    }
    // The stopwatch runs with game time once driving begins and is kept when the HUD is hidden.
    DriveOff();
    RunSeconds(2);
    // Despite its name this value counts up from the start of driving, and the readout calls above
    // leave no trace in it.
    EXPECT_NEAR(hud->timeRemaining, 2, 0.1);
    Controller()->HUD_Status(false);
    EXPECT_NEAR(Preferences::GetFloat("time"), hud->timeRemaining, 1e-6);
    EXPECT_EQ(DrivingInputs::shared.gas, 0);
}

/// The level entered straight after another car: the readouts still hold what that car published.
class LevelPlayAfterAnotherCar : public LevelPlay {
protected:
    // The stale values have to be in the statics before the level loads; set afterwards, they
    // would not test what the new car does with them on its first frame.
    void SetUp() override {
        CarController::currentSpeed = 150;
        CarController::currentBoostReserve = 20;
        LevelPlay::SetUp();
    }
};

TEST_F(LevelPlayAfterAnotherCar, SpeedAndBoostReadoutsFollowThePlayersCar) {
    // From the frame the car appears, before its first physics step.
    HUDListner* hud = Hud();
    // A readout that still used the old statics would show 150 here, and a boost bar filled to 0.2
    // instead of 1.
    EXPECT_EQ(hud->speedVal->text, "0");
    EXPECT_EQ(hud->nosImg->fillAmount, 1.0f);
    DriveOff();
    hud->OnPress_NOS();
    RunSeconds(1.5);
    auto* car = Car()->GetComponent<CarController>();
    // The button is still held and the reserve not yet used up, so the readouts are compared while
    // the value is changing.
    ASSERT_TRUE(car->boosting());
    EXPECT_LT(car->boostReserve(), 80.0f);
    // Exact equality is meant: the bar shows the reserve of this same frame as a share of 100.
    EXPECT_EQ(hud->nosImg->fillAmount, car->boostReserve() / 100.0f);
    EXPECT_EQ(HUDListner::nosValue, car->boostReserve());
    EXPECT_GT(car->speed(), 5.0f);
    // The car's speed is in metres per second and the readout in kilometres per hour, so 5 m/s
    // corresponds to 18. The margin of 3 allows for rounding and for a readout slightly behind the
    // car.
    EXPECT_NEAR(std::stof(hud->speedVal->text), car->speed() * 3.6f, 3.0f);
}

TEST_F(LevelPlay, DrivingButtonsReachTheCarThroughTheSharedInputs) {
    DriveOff();
    HUDListner* hud = Hud();
    hud->OnPress_Gas();
    hud->OnPress_LeftSteer();
    // The buttons only write the shared inputs; the car takes them over while frames run, hence
    // the short wait before its own copy is read.
    RunSeconds(0.1);
    auto* car = Car()->GetComponent<CarController>();
    EXPECT_EQ(car->inputs().gas, 1);
    EXPECT_EQ(car->inputs().steer, -1);
    // Boost without gas held gives full gas and takes it away again.
    hud->OnRelease_Gas();
    hud->OnPress_NOS();
    // Read without a frame in between, so the press itself has to set the gas. The release below
    // is checked in the same way.
    EXPECT_EQ(HUDListner::gasInput, 1);
    RunSeconds(0.1);
    EXPECT_TRUE(car->inputs().boost);
    hud->OnRelease_NOS();
    EXPECT_EQ(HUDListner::gasInput, 0);
    // Hiding the HUD leaves every input at rest.
    hud->OnPress_Gas();
    Controller()->HUD_Status(false);
    EXPECT_EQ(HUDListner::gasInput, 0);
    EXPECT_EQ(HUDListner::steerInput, 0);
    RunSeconds(0.1);
    EXPECT_EQ(car->inputs().gas, 0);
}

TEST_F(LevelPlay, FailZoneShowsRetryAndRetryReturnsToTheCheckpoint) {
    DriveOff();
    GameObject* retry = Hud()->retry.Get();
    const glm::vec3 spawn = Controller()->vehicleSpawnPoint->position();
    // Through the first checkpoint gate, then into the sea.
    Place({0, 1, 40});
    // A few frames for physics to notice the overlap with the gate and for the handler to react to
    // it.
    RunSeconds(0.1);
    Transform* gate = Controller()->checkpoint.Get();
    ASSERT_NE(gate, Controller()->vehicleSpawnPoint.Get());
    EXPECT_TRUE(Hud()->checkPointImage->activeSelf());
    RunSeconds(1);
    EXPECT_FALSE(Hud()->checkPointImage->activeSelf());
    Place({0, -42, 100});
    ASSERT_TRUE(RunUntil([&] { return retry->activeSelf(); }, 1));
    Hud()->OnPress_Retry();
    RunSeconds(0.05);
    // The half metre leaves room for the car to drop and settle in the frames after it was put
    // back.
    EXPECT_NEAR(glm::length(Car()->transform()->position() - gate->position()), 0, 0.5);
    EXPECT_TRUE(Controller()->isRevived);
    EXPECT_FALSE(retry->activeSelf());
    // The ring hidden by the retry no longer runs out into a failed level.
    RunSeconds(10);
    EXPECT_FALSE(Controller()->levelFail);
    EXPECT_FALSE(Controller()->loadingForAd_Fail->activeSelf());
    // After pause and resume the revive point is the spawn point again.
    Hud()->OnPress_Pause();
    EXPECT_EQ(game.world.time.timeScale, 0);
    EXPECT_FALSE(Hud()->carControlsPanel->activeSelf());
    // Game time has to move again before the helpers are used, since they measure by it.
    game.world.time.timeScale = 1;
    Hud()->Set_CarControls(true);
    Place({0, -42, 100});
    ASSERT_TRUE(RunUntil([&] { return retry->activeSelf(); }, 1));
    Hud()->OnPress_Retry();
    RunSeconds(0.05);
    // The same fall as before, now ending at the spawn point instead of at the gate.
    EXPECT_NEAR(glm::length(Car()->transform()->position() - spawn), 0, 0.5);
}

TEST_F(LevelPlay, RetryRingRunningOutFailsTheLevelOnce) {
    DriveOff();
    GameObject* retry = Hud()->retry.Get();
    // The retry panel is still hidden here, so the search has to include inactive objects.
    auto* ring = retry->GetComponentInChildren<RespawnTime>(true);
    Place({0, -42, 100});
    ASSERT_TRUE(RunUntil([&] { return retry->activeSelf(); }, 1));
    const double shown = game.world.time.time;
    EXPECT_EQ(OneShots().back(), Sounds().tryAgainVocal->name);
    // Half way through, the ring is about half full.
    RunSeconds(ring->delayTimes + ring->duration / 2);
    // After the delay and half the duration the fill should be near 0.5; the band from 0.4 to 0.6
    // also rejects a ring that has not started or is already empty.
    EXPECT_LT(ring->circleImages->fillAmount, 0.6f);
    EXPECT_GT(ring->circleImages->fillAmount, 0.4f);
    ASSERT_TRUE(RunUntil([&] { return !retry->activeSelf(); }, ring->duration));
    // The delay comes on top of the duration, and the panel goes when both have passed, within a
    // few frames.
    EXPECT_NEAR(game.world.time.time - shown, ring->delayTimes + ring->duration, 0.05);
    // The fail overlay leads to the failed level.
    ASSERT_TRUE(RunUntil([&] { return Controller()->levelFail; }, 3));
    EXPECT_FALSE(Hud()->gameObject()->activeSelf());
    // On failure the chase camera stops and the look-at camera takes over.
    EXPECT_FALSE(Controller()->cameraController->enabled());
    EXPECT_TRUE(Controller()->cameraLookAtController->enabled());
    // A retry after the fail no longer moves the vehicle.
    const glm::vec3 at = Car()->transform()->position();
    // No frame runs between the two readings, so only RevivePlayer itself could move the car, and
    // the positions can be compared exactly.
    Controller()->RevivePlayer();
    EXPECT_EQ(Car()->transform()->position(), at);
}

TEST_F(LevelPlay, HammerHidesTheCarAndRetryBringsItBack) {
    DriveOff();
    GameObject* head = nullptr;
    for (GameObject* go : game.world.AllObjects())
        if (go->tag == "Hammer") head = go;
    ASSERT_NE(head, nullptr);
    // Starting 2.5 units short of the head at 15 units per second, the car arrives after about
    // 0.17 seconds, well inside the limit of one second.
    Place(head->transform()->position() + glm::vec3(0, 0, -2.5f));
    Car()->GetComponent<Rigidbody>()->SetVelocity({0, 0, 15});
    ASSERT_TRUE(RunUntil([&] { return !Car()->activeSelf(); }, 1));
    EXPECT_TRUE(Hud()->retry->activeSelf());
    // The hidden car stays the controller's vehicle and is remembered as the original, which lets
    // the retry bring back the same object.
    EXPECT_EQ(Controller()->originalVehicle.Get(), Car());
    EXPECT_EQ(game.world.FindObjectsOfType<Explode>().size(), 1u);
    Hud()->OnPress_Retry();
    RunSeconds(0.05);
    EXPECT_TRUE(Car()->activeSelf());
    // Inactive objects are searched too, so the explosion has to be gone and not merely hidden.
    EXPECT_TRUE(game.world.FindObjectsOfType<Explode>(true).empty());
    EXPECT_NEAR(glm::length(Car()->transform()->position() - Controller()->checkpoint->position()), 0, 0.5);
}

TEST_F(LevelPlay, FinishZoneStopsTheButtonsAtOnceAndCompletesOnce) {
    DriveOff();
    Hud()->OnPress_Gas();
    auto* finish = game.world.Find("Finish");
    ASSERT_NE(finish, nullptr);
    Place(finish->transform()->position() + glm::vec3(0, -1.5f, -6));
    // At 20 units per second the 6 units to the middle of the zone take about 0.3 seconds.
    Car()->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
    ASSERT_TRUE(RunUntil([&] { return !Hud()->carControlsPanel->activeSelf(); }, 2));
    const double entered = game.world.time.time;
    ASSERT_TRUE(RunUntil([&] { return Controller()->loadingForAd_Comp->activeSelf(); }, 3));
    // The buttons go at once, but the overlay follows a second and a half later; the level counts
    // as complete only after that.
    EXPECT_NEAR(game.world.time.time - entered, 1.5, 0.05);
    EXPECT_FALSE(Controller()->levelComplete);
    ASSERT_TRUE(RunUntil([&] { return Controller()->levelComplete; }, 3));
    // The overlay hid the HUD first, so that the time driven is kept.
    EXPECT_FALSE(Hud()->gameObject()->activeSelf());
    EXPECT_TRUE(Controller()->levelEndCamera->activeSelf());
    EXPECT_FALSE(Controller()->cameraController->gameObject()->activeSelf());
    EXPECT_NE(Controller()->pointToSpawn.Get(), nullptr);
    const auto sounds = OneShots();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Sounds().levelComplete->name), 1);
    // A second completion changes nothing.
    Controller()->LevelCompleteHandling();
    const auto again = OneShots();
    EXPECT_EQ(std::count(again.begin(), again.end(), Sounds().levelComplete->name), 1);
}

TEST_F(LevelPlay, TheCompletionVoiceIsSilentWithTheSoundSwitchedOff) {
    // The voice plays a little under the effects' volume; with the effects at 0 it is not heard.
    for (const float effects : {0.0f, 1.0f}) {
        SCOPED_TRACE(effects);
        Sounds().soundSource->setVolume(effects);
        // LevelCompleteHandling does nothing when the level is already complete, so the flag is
        // cleared to make it run again in the second round.
        Controller()->levelComplete = false;
        Controller()->LevelCompleteHandling();
        // The voice is expected 0.2 below the effects but not below zero: 1.0 gives 0.8, and 0.0
        // stays 0.0 instead of becoming -0.2.
        EXPECT_NEAR(Sounds().soundSource->volume(), std::max(effects - 0.2f, 0.0f), 1e-6);
        RunSeconds(5); // the voice ends and the volume is given back
        EXPECT_NEAR(Sounds().soundSource->volume(), effects, 1e-6);
    }
}

/// Each hand-built level, as mode and level.
class EveryTestLevel : public LevelPlay, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Replaces the fixture's own start, so that only the level given by the parameter is loaded.
    void SetUp() override { Play(GetParam().first, GetParam().second); }
};

TEST_P(EveryTestLevel, AutopilotDrivesThroughEveryElement) {
    AddBotDriver(game.world);
    float slowest = 1;
    bool flew = false, cinematic = false;
    int shakes = 0, retries = 0;
    // The values inside are gathered on every frame because slow motion, the cinematic camera and
    // the shake have all passed by the time the run ends.
    ASSERT_TRUE(RunUntil(
        [&] {
            // A time scale of 0 is counted as 1, so a pause is not mistaken for slow motion.
            slowest = std::min(slowest, game.world.time.timeScale > 0 ? game.world.time.timeScale : 1.0f);
            for (OnCamera* c : game.world.FindObjectsOfType<OnCamera>())
                cinematic = cinematic || c->gameObject()->activeSelf();
            if (auto* vth = Car() ? Car()->GetComponent<VehicleTriggerHandler>() : nullptr)
                flew = flew || vth->isShakeReady();
            // Keeps the highest number of shakes running at the same time on one shaker.
            for (CameraShaker* s : CameraShaker::All(game.world)) shakes = std::max(shakes, s->activeShakes());
            retries = BotDriver::outcome.retries;

            return BotDriver::outcome.finished;
        },
        200));
    EXPECT_TRUE(BotDriver::outcome.completed);
    EXPECT_EQ(retries, 0);
    EXPECT_TRUE(flew);      // the jump armed the landing shake
    EXPECT_EQ(shakes, 1);   // and it shook once
    EXPECT_TRUE(cinematic); // the camera zone filmed the jump
    // The slowest pace seen is the camera zone's slow motion, and the next check makes sure that
    // normal speed came back.
    EXPECT_FLOAT_EQ(slowest, 0.75f);
    EXPECT_EQ(game.world.time.timeScale, 1);
    for (OnCamera* c : game.world.FindObjectsOfType<OnCamera>(true)) EXPECT_FALSE(c->gameObject()->activeSelf());
    // Rejects a run that reports completion without having driven the level.
    EXPECT_GT(BotDriver::outcome.seconds, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryTestLevel, ::testing::Values(std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // pair is spelled out: mode 1 with level 0 becomes Mode1Level0.
                             return "Mode" + std::to_string(info.param.first) + "Level" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace vq
