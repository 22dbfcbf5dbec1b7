// Animation clips from content: curves, activation, number fields, events, wrap modes, and the
// player's enable and time-scale behaviour.

#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::TempDir;

// Receives animation events and carries a number field the clips can drive.
class Stage final : public Component {
public:
    // Starts at the value of the first key in Anim/Intro, whose curve then takes it from 60 down
    // to 40 over one second.
    float fieldOfView = 60;
    // Arguments of the events received, in order of arrival; the tests compare this list to check
    // both order and count.
    std::vector<std::string> heard;
    // The player calls this while it is firing events, so "stop" and "again" change the player
    // from inside its own step. The argument is noted first, so these two are heard as well.
    void CountDown(std::string step) {
        heard.push_back(step);
        if (step == "stop") gameObject()->GetComponent<Animation>()->Stop();
        if (step == "again") gameObject()->GetComponent<Animation>()->Play("Loop");
    }
    static void Bind(Binder<Stage>& b) {
        b.Field("fieldOfView", &Stage::fieldOfView);
        b.Op("CountDown", &Stage::CountDown);
    }
};

constexpr double frame = 0.125; // exact in binary, so play heads land on keys exactly

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clips find the number field by this registered name, as in "AnimStage.fieldOfView", so
        // it has to match the property strings in the JSON.
        classes.RegisterComponent<Stage>("AnimStage");
        RegisterAnimationTypes(classes);
        // The events are listed out of time order (1, 0, 0.5) so that the test can show they fire
        // sorted. The active curve does not blend: it holds false until 0.45, true until 0.75,
        // then false. An empty or absent path means the player's own object.
        content.WriteAsset("Anim/Intro", R"({"kind": "animation", "length": 1, "wrap": "once",
            "curves": [
              {"path": "Cam", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, -10]]]},
              {"path": "Cam", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
              {"path": "", "property": "scale", "keys": [[0.5, [1, 1, 1]], [1, [2, 2, 2]]]},
              {"path": "Banner", "property": "active", "keys": [[0, false], [0.45, true], [0.75, false]]},
              {"property": "AnimStage.fieldOfView", "keys": [[0, 60], [1, 40]]}],
            "events": [{"time": 1, "function": "CountDown", "arg": "GO"},
                       {"time": 0, "function": "CountDown", "arg": "3"},
                       {"time": 0.5, "function": "CountDown", "arg": "2"}]})");
        // Half a second long, which is four frames, with its one event on the second of them.
        content.WriteAsset("Anim/Loop", R"({"kind": "animation", "length": 0.5, "wrap": "loop",
            "curves": [{"path": "Cam", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [4, 0, 0]]]}],
            "events": [{"time": 0.25, "function": "CountDown", "arg": "tick"}]})");
        // Curve paths are looked up below this object, so the children must carry the names "Cam"
        // and "Banner" that the clips use.
        root = world.CreateGameObject("Start");
        world.CreateGameObject("Cam", root->transform());
        banner = world.CreateGameObject("Banner", root->transform());
        stage = root->AddComponent<Stage>();
    }

    // Gives the root a player that knows both clips. With `automatic` set, Anim/Intro starts
    // during the SetActive(true) below, before any frame has run; without it nothing plays until
    // the test calls Play.
    Animation* AddPlayer(bool automatic = true) {
        // Content fields are set before the component wakes, as a prefab copy would.
        root->SetActive(false);
        auto* a = root->AddComponent<Animation>();
        a->clips = {AssetRef{"Anim/Loop"}};
        a->clip = AssetRef{"Anim/Intro"};
        a->playAutomatically = automatic;
        root->SetActive(true);
        return a;
    }
    Transform* cam() const { return root->transform()->Find("Cam"); }
    // Moves game time on by `frames` times 0.125 s, as long as the time scale is 1.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(frame);
    }

    // Declaration order matters: the catalogue is built from the folder and the registry, and the
    // world from the catalogue. Destruction runs the other way, so the world goes before what it
    // points to.
    ClassDB classes;
    TempDir content;
    AssetCatalogue assets{content.path(), classes};
    World world{&assets};
    GameObject* root = nullptr;
    GameObject* banner = nullptr;
    Stage* stage = nullptr;
};

TEST_F(AnimationTest, OnceClipSamplesItsCurvesAndStopsOnTheLastPose) {
    ConsoleCapture console;
    Animation* a = AddPlayer();
    ASSERT_TRUE(a->IsPlaying("Intro")) << "plays automatically when enabled";
    EXPECT_FALSE(banner->activeSelf()) << "the pose at 0 applies at once";
    struct Expect {
        // Frames to run after the row before, not from the start: 1, then 3 more, then 2 more make
        // 1, 4 and 6 frames.
        int frames;
        float x, yaw, scale, fov;
        bool banner;
    };
    // Each frame moves the play head 0.125 s: t = 0.125, 0.5, 0.75.
    for (const Expect e : {Expect{1, 1.25f, 11.25f, 1, 57.5f, false}, Expect{3, 5, 45, 1, 50, true},
                           Expect{2, 7.5f, 67.5f, 1.5f, 45, false}}) {
        Step(e.frames);
        SCOPED_TRACE(a->normalizedTime());
        EXPECT_NEAR(cam()->localPosition.x, e.x, 1e-4);
        // The last position key is [10, 0, -10], so z mirrors x all the way.
        EXPECT_NEAR(cam()->localPosition.z, -e.x, 1e-4);
        EXPECT_NEAR(cam()->localEulerAngles().y, e.yaw, 1e-2);
        // The first scale key is at 0.5, so the scale is still 1 up to there; at 0.75 it is
        // halfway to 2, which gives 1.5.
        EXPECT_NEAR(root->transform()->localScale.x, e.scale, 1e-4);
        EXPECT_NEAR(stage->fieldOfView, e.fov, 1e-3);
        EXPECT_EQ(banner->activeSelf(), e.banner);
    }
    // Five more frames would reach 1.375, past the length of 1. The pose must stay at the last
    // keys, and the event at exactly 1 must still fire.
    Step(5);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_NEAR(cam()->localPosition.x, 10, 1e-4);
    EXPECT_NEAR(stage->fieldOfView, 40, 1e-3);
    EXPECT_EQ(stage->heard, (std::vector<std::string>{"3", "2", "GO"})) << "each event once, in time order";
    EXPECT_FALSE(console.Contains("no receiver"));
}

TEST_F(AnimationTest, LoopWrapsAndFiresItsEventsEveryPass) {
    Animation* a = AddPlayer(false);
    EXPECT_FALSE(a->IsPlaying());
    ASSERT_TRUE(a->Play("Loop"));
    Step(6); // t = 0.75: one wrap
    EXPECT_TRUE(a->IsPlaying());
    // 0.75 s less one pass of 0.5 leaves 0.25, half of the clip, so x is half of 4. The event at
    // 0.25 has been reached twice by now, once in each pass.
    EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-4);
    EXPECT_NEAR(cam()->localPosition.x, 2, 1e-4);
    EXPECT_EQ(stage->heard.size(), 2u);
    Step(8); // t = 1.75: passes at 0.25, 0.75, 1.25, 1.75
    EXPECT_EQ(stage->heard.size(), 4u);
}

TEST_F(AnimationTest, DisabledOrPausedPlayersHoldThePose) {
    Animation* a = AddPlayer();
    Step(3);
    // Three frames give t = 0.375 and x = 3.75.
    const float x = cam()->localPosition.x;
    a->SetEnabled(false);
    Step(5);
    EXPECT_EQ(cam()->localPosition.x, x);
    a->SetEnabled(true);
    Step(1);
    // One frame adds 1.25 and reaches x = 5. Had the five disabled frames counted, the clip would
    // already be at its end with x = 10.
    EXPECT_NEAR(cam()->localPosition.x, x + 1.25f, 1e-4) << "enabling goes on where it stopped";
    world.time.timeScale = 0;
    Step(5);
    EXPECT_NEAR(cam()->localPosition.x, x + 1.25f, 1e-4) << "game time drives the clip";
}

TEST_F(AnimationTest, EventsMayStopOrRestartThePlayer) {
    // The two events fall in different frames here: 0.2 is passed on the way to 0.25, and 0.3 only
    // in the frame after. In Anim/Restarts below both fall in one frame, so the rest of that
    // frame's events must be dropped too.
    content.WriteAsset("Anim/Stops", R"({"kind": "animation", "length": 1,
        "events": [{"time": 0.2, "function": "CountDown", "arg": "stop"}, {"time": 0.3, "function": "CountDown", "arg": "late"}]})");
    content.WriteAsset("Anim/Restarts", R"({"kind": "animation", "length": 1,
        "events": [{"time": 0.2, "function": "CountDown", "arg": "again"}, {"time": 0.25, "function": "CountDown", "arg": "late"}]})");
    Animation* a = AddPlayer(false);
    a->AddClip(assets.LoadAnimation("Anim/Stops"));
    a->AddClip(assets.LoadAnimation("Anim/Restarts"));

    a->Play("Stops");
    Step(10);
    EXPECT_EQ(stage->heard, (std::vector<std::string>{"stop"}));
    EXPECT_FALSE(a->IsPlaying());

    stage->heard.clear();
    a->Play("Restarts");
    Step(2); // the second step passes 0.2 and 0.25 at once
    // Only the first entry is checked, because the loop that now plays has an event of its own.
    EXPECT_EQ(stage->heard.front(), "again");
    EXPECT_TRUE(a->IsPlaying("Loop"));
    EXPECT_EQ(std::count(stage->heard.begin(), stage->heard.end(), "late"), 0);

    ConsoleCapture console;
    EXPECT_FALSE(a->Play("Missing"));
    EXPECT_TRUE(console.Contains("no clip \"Missing\""));
    EXPECT_TRUE(a->IsPlaying("Loop")) << "a missing clip leaves the playing one";
}

TEST_F(AnimationTest, BrokenClipsAreReportedByJsonPath) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // Each pointer names the smallest part that is wrong: the key with two numbers instead of
    // three, the second key because its time goes backwards, or the whole event when its function
    // is absent.
    const Case cases[] = {
        {R"({"kind": "animation", "length": -1})", "/length"},
        {R"({"kind": "animation", "length": 1, "wrap": "pingpong"})", "/wrap"},
        {R"({"kind": "animation", "length": 1, "curves": [{"property": "position", "keys": [[0, [1, 2]]]}]})",
         "/curves/0/keys/0"},
        {R"({"kind": "animation", "length": 1, "curves": [{"property": "spin", "keys": [[0, 1]]}]})",
         "/curves/0/property"},
        {R"({"kind": "animation", "length": 1, "curves": [{"property": "AnimStage.missing", "keys": [[0, 1]]}]})",
         "/curves/0/property"},
        {R"({"kind": "animation", "length": 1, "curves": [{"property": "scale", "keys": [[1, [1, 1, 1]], [0, [2, 2, 2]]]}]})",
         "/curves/0/keys/1"},
        {R"({"kind": "animation", "length": 1, "events": [{"time": 0.5}]})", "/events/0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case gets a file name of its own, so the console check below can only match the
        // report for this clip.
        const std::string path = "Bad/Clip" + std::to_string(n++);
        content.WriteAsset(path, c.json);
        ConsoleCapture console;
        EXPECT_EQ(assets.LoadAnimation(path), nullptr);
        EXPECT_TRUE(console.Contains(path + ".json"));
        EXPECT_TRUE(console.Contains(c.pointer));
    }
}

} // namespace
} // namespace vq
