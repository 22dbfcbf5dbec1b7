/*
 * Drives the prop tween components through short timelines and compares the resulting poses and
 * console lines with hand-worked values. The fixture cases build objects in a bare world, fill in
 * a component's fields before it starts, then step the clock by 0.05 s at a time. Start values are
 * expected to be taken once, so the order of set-up, first frame and later edits is part of what
 * is tested. The last case gets its objects from a prefab written to a temporary folder instead.
 */
#include "game/props/ObjectAnimation.h"
#include "game/props/RegisterTypes.h"
#include "game/props/TweenSequencer.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace vq {
namespace {

// Members are built in declaration order, so classes must stay above world, which is constructed
// from it. The constructor body registers the types after both exist and before a test adds a
// component.
class PropsAnimationTest : public ::testing::Test {
protected:
    PropsAnimationTest() { RegisterPropsTypes(classes); }
    ClassDB classes;
    World world{classes};
    ConsoleCapture console;
    // Turns seconds into whole frames. The added 0.5 rounds to the nearest count, since a product
    // that lands just under a whole number would otherwise lose a frame: 0.55 s gives 11 frames,
    // 1.05 s gives 21.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) world.Frame(0.05);
    }
    // One second, linear: progress equals elapsed time, so a test can work out a pose by
    // proportion. The caller sets the remaining fields before its first Run.
    ObjectAnimation* Animated(const char* name) {
        GameObject* go = world.CreateGameObject(name);
        auto* a = go->AddComponent<ObjectAnimation>();
        a->duration = 1;
        a->ease = tween::Ease::Linear;
        a->loopType = tween::LoopType::Yoyo;
        return a;
    }
    // glm returns radians and takes the y angle from an arcsine, so the result lies between -90
    // and 90 degrees. The turns tested here stay within that range.
    static float Yaw(const Transform& t) { return glm::degrees(glm::eulerAngles(t.rotation())).y; }
};

TEST_F(PropsAnimationTest, LinearMovementWithNoModeLogsAndStillRotates) {
    ObjectAnimation* a = Animated("Fan");
    a->linearMovement = true;
    a->rotational = true;
    a->global = true;
    a->angles = {0, 40, 0};
    // Eleven frames: the first starts the tween and the other ten advance it by 0.5 s, so a 40
    // degree turn stands at 20. One frame more or less would be 2 degrees off, beyond the
    // tolerance below.
    Run(0.55);
    EXPECT_TRUE(console.Contains("Please select the axis or path check for linear movement of Fan"));
    EXPECT_EQ(a->transform()->position(), glm::vec3(0));
    EXPECT_NEAR(Yaw(*a->transform()), 20.0f, 0.5f);
}

TEST_F(PropsAnimationTest, MoveToMarkerTakesTheEndPointAtStartAndPausesHalfWay) {
    GameObject* marker = world.CreateGameObject("End");
    marker->transform()->localPosition = {10, 0, 0};
    ObjectAnimation* a = Animated("Lift");
    a->linearMovement = true;
    a->toEnd = true;
    a->trans = true;
    a->tran = marker->transform();
    a->pause = true;
    a->pauseTime = 1;
    // A single frame, just enough for the component to start and read the marker.
    Run(0.05);
    marker->transform()->localPosition = {0, 50, 0}; // too late: the end point is taken
    Run(0.5);
    EXPECT_TRUE(console.Contains("Pause called"));
    const float held = a->transform()->position().x;
    EXPECT_NEAR(held, 5.0f, 0.6f);
    // Still inside the one-second pause, so the position must be exactly the held one, not merely
    // close.
    Run(0.9);
    EXPECT_EQ(a->transform()->position().x, held);
    // 1.3 s after the hold began, about 0.3 s of travel has been made up, roughly 3 units at 10
    // units a second.
    Run(0.4); // resumed after the pause
    EXPECT_GT(a->transform()->position().x, held + 1.0f);
    EXPECT_EQ(a->transform()->position().y, 0.0f);
}

TEST_F(PropsAnimationTest, ScriptedChainOverridesEverythingAndStartsAfterOneSecond) {
    ObjectAnimation* a = Animated("Crane");
    a->sequence = true;
    a->linearMovement = true;
    a->toEnd = true;
    // This end point and the 90 degree turn below are decoys: if either were used, the final pose
    // would miss the expected one.
    a->finalPosition = {100, 0, 0};
    a->rotational = true;
    a->angles = {0, 90, 0};
    // The moves are relative and add up: (2, 0, 0) then (0, 0, 2) ends at (2, 0, 2). The turns do
    // not add up, or the yaw would be 90 instead of 60.
    a->squencePositions = {{2, 0, 0}, {0, 0, 2}};
    a->squenceRotations = {{0, 30, 0}, {0, 60, 0}};
    Run(0.95);
    EXPECT_EQ(a->transform()->position(), glm::vec3(0));
    Run(2.1); // the wait ends at 1.05 s, the chain runs from the next frame: both moves done
    EXPECT_NEAR(glm::length(a->transform()->position() - glm::vec3(2, 0, 2)), 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(*a->transform()), 60.0f, 0.5f); // the last inserted turn wins
    Run(2.0);                                       // and back again
    EXPECT_NEAR(glm::length(a->transform()->position()), 0.0f, 1e-3f);
}

TEST_F(PropsAnimationTest, DisablingStopsWhereItIsAndEnablingDoesNotRestart) {
    ObjectAnimation* a = Animated("Door");
    a->linearMovement = true;
    a->toEnd = true;
    a->finalPosition = {0, 4, 0};
    a->rotational = true;
    a->angles = {0, 90, 0};
    Run(0.5);
    a->SetEnabled(false);
    const glm::vec3 at = a->transform()->position();
    const float yaw = Yaw(*a->transform());
    EXPECT_GT(at.y, 1.0f);
    // One second passes disabled and another enabled again. The exact comparisons afterwards fail
    // if the tweens went on in either stretch.
    Run(1);
    a->SetEnabled(true);
    Run(1);
    EXPECT_EQ(a->transform()->position(), at);
    EXPECT_EQ(Yaw(*a->transform()), yaw);
}

TEST_F(PropsAnimationTest, PathAlongMarkers) {
    GameObject* p1 = world.CreateGameObject("P1");
    p1->transform()->localPosition = {4, 0, 0};
    GameObject* p2 = world.CreateGameObject("P2");
    p2->transform()->localPosition = {4, 4, 0};
    ObjectAnimation* a = Animated("Cart");
    a->linearMovement = true;
    a->alongPath = true;
    a->trans = true;
    a->transPath = {p1->transform(), p2->transform()};
    // A typed-in point that the markers must replace: the path ends with two points, not three,
    // and the cart never heads for 99.
    a->path = {{99, 99, 99}};
    // One frame to start and twenty to travel, which puts the cart at the far end just as the yoyo
    // would turn it round.
    Run(1.05);
    EXPECT_NEAR(glm::length(a->transform()->position() - glm::vec3(4, 4, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(a->path.size(), 2u);
}

TEST_F(PropsAnimationTest, SequencerBuildsAtWakeUpAndPlaysOnItsEvent) {
    GameObject* box = world.CreateGameObject("Box");
    box->transform()->localPosition = {1, 0, 0};
    GameObject* lid = world.CreateGameObject("Lid");
    GameObject* host = world.CreateGameObject("Host");
    // The host is inactive while the component is added and filled, because the sequence is built
    // on waking and would otherwise be built from an empty array.
    host->SetActive(false);
    auto* seq = host->AddComponent<TweenSequencer>();
    TweenData first; // joined though first: starts at 0 all the same
    first.tweenType = TweenData::TweenType::Move;
    first.objectToTween = box->transform();
    first.positionOffset = {0, 2, 0};
    first.join = true;
    TweenData turn;
    turn.tweenType = TweenData::TweenType::Rotate;
    turn.objectToTween = lid->transform();
    turn.targetRotation = {0, 90, 0};
    TweenData grow;
    grow.tweenType = TweenData::TweenType::Scale;
    grow.objectToTween = box->transform();
    grow.targetScale = 3;
    // Joined to the turn before it, so it starts at 1 s, not at 2 s. That is why the scale is
    // still 1 after the first second and 3 after the next.
    grow.join = true;
    TweenData bogus;
    // A value outside the tested kinds. The three valid steps must still play to their ends with
    // it in the list.
    bogus.tweenType = static_cast<TweenData::TweenType>(7);
    bogus.objectToTween = box->transform();
    seq->tweenDataArray = {first, turn, grow, bogus};
    host->SetActive(true); // wakes up: built from where the box stands now
    // Moved after the build. The move must still end at (1, 2, 0), the built start plus the
    // offset, and not at (5, 2, 0).
    box->transform()->localPosition = {5, 0, 0};
    Run(1);
    EXPECT_EQ(box->transform()->localPosition, glm::vec3(5, 0, 0)); // built paused
    EXPECT_FALSE(seq->sequenceTriggered);
    EXPECT_TRUE(host->SendMessage("StartSequence") == 1);
    EXPECT_TRUE(console.Contains("Start Sequence on Host"));
    Run(1.0);
    EXPECT_NEAR(glm::length(box->transform()->position() - glm::vec3(1, 2, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(box->transform()->localScale, glm::vec3(1));
    Run(1.0);
    EXPECT_NEAR(Yaw(*lid->transform()), 90.0f, 0.5f);
    EXPECT_NEAR(box->transform()->localScale.x, 3.0f, 1e-3f);
    EXPECT_TRUE(seq->mySequence.active()); // kept for a later call
    // Calling it again on a finished sequence must not replay it: half a second into a replay the
    // scale would not be 3.
    seq->StartSequence();
    Run(0.5);
    EXPECT_NEAR(box->transform()->localScale.x, 3.0f, 1e-3f);
}

} // namespace
} // namespace vq

namespace vq {
namespace {

TEST(TweenSequencerContent, StepsComeFromThePrefabWithTheirObjects) {
    ClassDB classes;
    RegisterPropsTypes(classes);
    test::TempDir dir;
    // The second step joins the first, so both start together and the whole sequence lasts as long
    // as the longer one, 1 s.
    dir.Write("Props/Lift.json", R"({"kind": "prefab", "root": {
        "name": "Lift",
        "components": [{"type": "TweenSequencer", "fields": {"tweenDataArray": [
            {"tweenType": 0, "objectToTween": {"ref": "Platform"}, "positionOffset": [0, 3, 0], "duration": 1},
            {"tweenType": 2, "objectToTween": {"ref": "Platform"}, "targetScale": 2, "duration": 0.5, "join": true}
        ]}}],
        "children": [{"name": "Platform", "transform": {"position": [1, 0, 0]}}]}})");
    AssetCatalogue assets(dir.path(), classes);
    World world(&assets);
    ConsoleCapture console;
    GameObject* lift = assets.Instantiate("Props/Lift", world);
    ASSERT_NE(lift, nullptr);
    auto* seq = lift->GetComponent<TweenSequencer>();
    ASSERT_EQ(seq->tweenDataArray.size(), 2u);
    Transform* platform = lift->transform()->Find("Platform");
    EXPECT_EQ(seq->tweenDataArray[0].objectToTween.Get(), platform);
    EXPECT_EQ(seq->tweenDataArray[1].tweenType, TweenData::TweenType::Scale);
    EXPECT_TRUE(seq->tweenDataArray[1].join);
    seq->StartSequence();
    // 30 frames are 1.5 s, past the end of both steps.
    for (int i = 0; i < 30; ++i) world.Frame(0.05);
    EXPECT_NEAR(glm::length(platform->position() - glm::vec3(1, 3, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(platform->localScale.x, 2.0f, 1e-3f);
    EXPECT_FALSE(console.Contains("no content field"));
}

} // namespace
} // namespace vq
