// The text countdown of the alternative start show and the game scene's own cameras, in the
// running game scene.

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraLookAtPlayer.h"
#include "game/cameras/CameraParent.h"
#include "game/cameras/InCamera.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/StartAnim.h"
#include "tests/support/GameHarness.h"

namespace vq {
namespace {

// Tests the spoken text countdown and the scene's cameras inside the running game scene, without
// waiting for a race to begin. The fixture loads a level and runs frames until the gameplay
// controller exists; the vehicle may come later, so a test that needs it waits for it. Each test
// then switches on or calls one component directly and reads the resulting text, sound, clip or
// transform.
class GameScene : public ::testing::Test {
protected:
    test::GameHarness game;
    void SetUp() override {
        ASSERT_TRUE(game.PlayLevel(0, 2));
        // The controller appears some frames after the load was requested, so it is polled for, at
        // most 30 frames.
        for (int i = 0; i < 30 && !ToolsManager::gameplayController; ++i) game.RunFrames(1);
        ASSERT_TRUE(ToolsManager::gameplayController);
    }
    void RunSeconds(double s) {
        const double until = game.world.time.time + s;
        while (game.world.time.time + 1e-9 < until) game.world.Frame(test::frameSeconds);
    }
    // Searches from the newest event backwards and gives an empty string when no one-shot has been
    // played.
    std::string LastOneShot() const {
        for (auto it = Audio::Recorder()->events.rbegin(); it != Audio::Recorder()->events.rend(); ++it)
            if (it->kind == AudioEvent::Kind::PlayOneShot) return it->clip;
        return {};
    }
};

TEST_F(GameScene, TextCountdownShowsEachStepWithItsSound) {
    // The component is built by hand with its text assigned directly, so the steps run only when
    // the test calls them.
    GameObject* go = game.world.CreateGameObject("StartAnim");
    Text* text = game.world.CreateGameObject("Count", go->transform())->AddComponent<Text>();
    auto* anim = go->AddComponent<StartAnim>();
    anim->count = text;
    SoundManager& sm = *ToolsManager::SoundManager();
    // The level line counts from 1 with two digits: the fixture plays level index 2, which reads
    // 03. That longer line has the smaller font.
    const struct {
        const char* step;
        const char* text;
        float font;
        ClipPtr sound;
    } cases[] = {
        {"4", "LEVEL 03\n ARE YOU READY!", 100, sm.AreYouReady}, // the third level of the mode
        {"3", "3", 300, sm.countdownTimer3},
        {"2", "2", 300, sm.countdownTimer2},
        {"1", "1", 300, sm.countdownTimer1},
        {"GO", "GO", 300, sm.countdownTimerEnd},
    };
    for (const auto& c : cases) {
        anim->CountDown(c.step);
        EXPECT_EQ(text->text, c.text) << c.step;
        EXPECT_EQ(text->fontSize, c.font) << c.step;
        EXPECT_EQ(LastOneShot(), c.sound->name) << c.step;
    }
    // An unknown step has to leave everything alone: the text remains GO and no audio event of any
    // kind is added.
    const size_t heard = Audio::Recorder()->events.size();
    anim->CountDown("5");
    EXPECT_EQ(text->text, "GO");
    EXPECT_EQ(Audio::Recorder()->events.size(), heard);
}

TEST_F(GameScene, CameraRigPlaysOneOfItsShotsAndFliesBackToNormalSpeed) {
    GameObject* rig = game.world.Find("CinematicCameras")->transform()->Find("RigCam")->gameObject();
    rig->SetActive(true);
    auto* parent = rig->GetComponent<CameraParent>();
    auto* anim = rig->GetComponent<Animation>();
    // Clip names count from 1 while the chosen index counts from 0, so index 0 plays InCam1.
    EXPECT_EQ(parent->clip, "InCam" + std::to_string(parent->r + 1));
    EXPECT_TRUE(anim->IsPlaying(parent->clip));
    // Slowed down first, because a time scale that was 1 all along could not show that the end of
    // the fly-back restores it.
    game.world.time.timeScale = 0.75f;
    parent->RunBackAnim();
    EXPECT_TRUE(anim->IsPlaying("InCam4Back"));
    // Stops 0.1 seconds before the clip ends, with the rig still on; the next 0.2 seconds carry it
    // 0.1 past the end.
    RunSeconds(anim->Length("InCam4Back") - 0.1);
    EXPECT_TRUE(rig->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_EQ(game.world.time.timeScale, 1);
}

TEST_F(GameScene, GlideCameraStartsAtTheChaseCameraAndTurnsTheLongWay) {
    GameObject* glide = game.world.Find("CinematicCameras")->transform()->Find("GlideCam")->gameObject();
    auto* in = glide->GetComponent<InCamera>();
    Transform* marker = in->endPos.Get();
    // Both yaws are set before the camera is activated, since activation fixes where the glide
    // starts. From 350 to 10 is 20 degrees the short way and 340 the long way.
    marker->SetRotation(glm::quat(glm::radians(glm::vec3(0, 10, 0))));
    Transform* chase = ToolsManager::gameplayController->cameraController->transform();
    chase->SetRotation(glm::quat(glm::radians(glm::vec3(0, 350, 0))));
    glide->SetActive(true);
    // No frame has run yet, so the starting position has to match exactly.
    EXPECT_EQ(glide->transform()->position(), chase->position());
    float widest = 0;
    // Ends when the glide reaches its full value, or after 1500 frames so that a stuck glide fails
    // instead of hanging.
    for (int i = 0; i < 60 * 25 && in->lerpValue < 1; ++i) {
        game.world.Frame(test::frameSeconds);
        // The yaw from eulerAngles lies between -90 and 90. The short way would stay within 10
        // degrees of zero, so a widest value above 80 proves the long turn.
        const float yaw = glm::degrees(glm::eulerAngles(glide->transform()->rotation())).y;
        widest = std::max(widest, std::abs(yaw));
    }
    EXPECT_NEAR(glm::length(glide->transform()->position() - marker->position()), 0, 1e-3f);
    // Through 180 degrees on the way from 350 to 10 (the Euler yaw passes +-90 on the way).
    EXPECT_GT(widest, 80);
}

TEST_F(GameScene, LookAtCameraFollowsTheCurrentVehicleOnlyOnceEnabled) {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    for (int i = 0; i < 60 && !gc->spawnedVehicle; ++i) game.RunFrames(1);
    auto* look = gc->cameraLookAtController.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->enabled());
    gc->cameraController->gameObject()->SetActive(true);
    // The chase camera is switched off so that the look-at camera alone is under test.
    gc->cameraController->SetEnabled(false);
    look->SetEnabled(true);
    game.RunFrames(2);
    const glm::vec3 eye = look->transform()->position();
    const glm::vec3 toCar = glm::normalize(gc->spawnedVehicle->transform()->position() - eye);
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees off the car.
    EXPECT_GT(glm::dot(look->transform()->forward(), toCar), 0.999f);
}

} // namespace
} // namespace vq
