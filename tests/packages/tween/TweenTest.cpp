/*
 * Checks the easing curves as plain functions, then runs tweens on objects in a world. A call such
 * as Move registers a tween with the world and returns a handle through which it is configured,
 * paused or killed; the values change only when the world runs a frame. Most tests use linear
 * easing and frames of 0.05 s, so 20 frames are one second and the expected positions can be
 * worked out by hand. Finished, killed and orphaned tweens have to become inactive and stop
 * writing to their targets.
 */
#include "packages/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace vq::tween {
namespace {

TEST(Ease, CurvesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The value at half time tells the curves of a family apart. An Out curve mirrors its In
    // curve, so their middles add up to 1: InSine 0.292893 and OutSine 0.707107. InExpo gives 2 to
    // the power of -5, which is 0.03125. Elastic and Back leave the range 0 to 1 on purpose, so a
    // result must not be clamped.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.292893f},     {Ease::OutSine, 0.707107f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.133975f},     {Ease::OutCirc, 0.866025f},
        {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    // Works only while InOutBounce is the last enumerator; a curve added after it would go
    // unnoticed here.
    ASSERT_EQ(cases.size(), static_cast<size_t>(Ease::InOutBounce) + 1); // every curve is listed
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 2.0f), 1.0f, 1e-5f); // clamped
    }
}

class TweenTest : public ::testing::Test {
protected:
    World world;
    GameObject* Thing(const char* name = "Thing") { return world.CreateGameObject(name); }
    /// Frames of 0.05 s, so that times fall on frames.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.05);
    }
};

TEST_F(TweenTest, MoveStartsNextFrameReachesItsGoalAndIsDropped) {
    GameObject* go = Thing();
    go->transform()->localPosition = {0, 0, 0};
    Tween t = Move(*go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // The handle is active from the moment of creation, before a frame has run.
    EXPECT_TRUE(t.active());
    // 10 frames are 0.5 s, half of the way to 10.
    Run(10);
    EXPECT_NEAR(go->transform()->position().x, 5.0f, 1e-4f);
    Run(10);
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_FALSE(t.active());
    // A completed tween is also removed from the world, so finished ones do not pile up.
    EXPECT_EQ(Count(world), 0);
}

TEST_F(TweenTest, DelayPausePlayAndTimeScaleZero) {
    GameObject* go = Thing();
    Tween t = LocalMove(*go->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Uses up exactly the 0.5 s delay, so the object has not moved yet.
    Run(10);
    EXPECT_NEAR(go->transform()->localPosition.x, 0.0f, 1e-5f);
    // 0.2 s into the move itself, as the delay is not part of its duration.
    Run(4);
    EXPECT_NEAR(go->transform()->localPosition.x, 0.2f, 1e-4f);
    t.Pause();
    Run(5);
    EXPECT_NEAR(go->transform()->localPosition.x, 0.2f, 1e-4f);
    t.Play();
    world.time.timeScale = 0;
    Run(20);
    EXPECT_NEAR(go->transform()->localPosition.x, 0.2f, 1e-4f);
    world.time.timeScale = 1;
    // Two more frames take it from 0.2 to 0.3. Neither the pause nor the stopped clock is caught
    // up afterwards.
    Run(2);
    EXPECT_NEAR(go->transform()->localPosition.x, 0.3f, 1e-4f);
}

TEST_F(TweenTest, LoopModes) {
    struct Case {
        LoopType type;
        int loops;
        // The x position after 1.25 s, a quarter into the second round, and after the last round.
        float at1_25, atEnd;
    };
    // Restart begins again from 0, giving 0.25. Yoyo is on its way back, giving 0.75, and ends at
    // the goal after an odd number of rounds but at the start after an even one. Incremental adds
    // each round to the last, giving 1.25 and finally 3.
    const std::vector<Case> cases = {
        {LoopType::Restart, 3, 0.25f, 1.0f},
        {LoopType::Yoyo, 3, 0.75f, 1.0f},
        {LoopType::Yoyo, 2, 0.75f, 0.0f},
        {LoopType::Incremental, 3, 1.25f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* go = Thing();
        Tween t = LocalMove(*go->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(25);
        EXPECT_NEAR(go->transform()->localPosition.x, c.at1_25, 1e-3f);
        // 4.25 s in total, past the 3 s of the longest case.
        Run(60);
        EXPECT_NEAR(go->transform()->localPosition.x, c.atEnd, 1e-3f);
        EXPECT_FALSE(t.active());
    }
    // Endless loops never complete.
    GameObject* go = Thing();
    Tween endless = LocalMove(*go->transform(), {1, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 10 s, or 20 rounds of half a second.
    Run(200);
    EXPECT_TRUE(endless.active());
    EXPECT_FALSE(endless.isComplete());
}

TEST_F(TweenTest, SequenceRunsAppendedJoinedAndInsertedStepsAtTheirTimes) {
    GameObject* a = Thing("A");
    GameObject* b = Thing("B");
    GameObject* c = Thing("C");
    GameObject* d = Thing("D");
    Tween seq = Sequence(world);
    // The steps run as follows: A from 0 to 1 s, B joined to it over the same time, C appended
    // from 1 to 2 s, and D inserted from 0.5 to 1 s. The insert neither moves C nor lengthens the
    // sequence, so the duration is 2 s.
    seq.Append(LocalMove(*a->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    seq.Join(LocalMove(*b->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    seq.Append(LocalMove(*c->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    seq.Insert(0.5f, LocalMove(*d->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear));
    EXPECT_NEAR(seq.duration(), 2.0f, 1e-6f);
    auto x = [](GameObject* g) { return g->transform()->localPosition.x; };
    Run(15); // 0.75 s
    EXPECT_NEAR(x(a), 0.75f, 1e-3f);
    EXPECT_NEAR(x(b), 0.75f, 1e-3f);
    EXPECT_NEAR(x(c), 0.0f, 1e-3f);
    // D is 0.25 s into its 0.5 s, so it is halfway while A is at 0.75.
    EXPECT_NEAR(x(d), 0.5f, 1e-3f);
    Run(15); // 1.5 s
    EXPECT_NEAR(x(a), 1.0f, 1e-3f);
    EXPECT_NEAR(x(d), 1.0f, 1e-3f);
    EXPECT_NEAR(x(c), 0.5f, 1e-3f);
    // 2.5 s in total, past the end, so the sequence has completed and is no longer active.
    Run(20);
    EXPECT_NEAR(x(c), 1.0f, 1e-3f);
    EXPECT_FALSE(seq.active());
}

TEST_F(TweenTest, RelativeMovesChainInAYoyoSequenceAndUnwind) {
    GameObject* go = Thing();
    Tween seq = Sequence(world);
    seq.Append(Move(*go->transform(), {1, 0, 0}, 0.5f).SetRelative().SetEase(Ease::Linear));
    // A relative goal counts from where the object stands when the step begins, so this one starts
    // at (1, 0, 0) and ends at (1, 0, 1).
    seq.Append(Move(*go->transform(), {0, 0, 1}, 0.5f).SetRelative().SetEase(Ease::Linear));
    seq.SetLoops(-1, LoopType::Yoyo);
    Run(20);
    EXPECT_NEAR(glm::length(go->transform()->position() - glm::vec3(1, 0, 1)), 0.0f, 1e-3f);
    // The second round runs backwards to the origin. The steps have to reuse the starts they took
    // on the way out; taking them afresh would make the object drift.
    Run(20);
    EXPECT_NEAR(glm::length(go->transform()->position()), 0.0f, 1e-3f);
}

TEST_F(TweenTest, KilledTweenNeverWritesAgainAndDestroyedTargetStops) {
    GameObject* go = Thing();
    Tween t = LocalMove(*go->transform(), {1, 0, 0}, 1.0f).SetLoops(-1);
    Run(5);
    t.Kill();
    EXPECT_FALSE(t.active());
    // A place the tween would not put the object. Killing has to leave it there, neither finishing
    // the move nor going back, so the comparison below is exact.
    go->transform()->localPosition = {7, 7, 7};
    Run(10);
    EXPECT_EQ(go->transform()->localPosition, glm::vec3(7, 7, 7));

    GameObject* doomed = Thing();
    // The doomed object is the target of a plain tween and of a step inside a sequence, so both
    // ways of holding a target are covered.
    Tween u = Move(*doomed->transform(), {1, 0, 0}, 1.0f);
    Tween seq = Sequence(world);
    seq.Append(Scale(*doomed->transform(), 2.0f, 1.0f));
    Run(2);
    world.Destroy(doomed);
    Run(40); // no write to the gone object (the sanitizers would see it)
    EXPECT_FALSE(u.active());
    t.Kill(); // twice is harmless
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    GameObject* go = Thing();
    Tween t = Rotate(*go->transform(), {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
    Run(10);
    // 350 degrees is the same direction as -10, so halfway is -5. Going the long way round would
    // give 175.
    const glm::quat want = glm::angleAxis(glm::radians(-5.0f), glm::vec3(0, 1, 0));
    // The sign of the dot product is ignored because a quaternion and its negative are the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(go->transform()->rotation(), want)), 0.9999f);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAndFacesAlongIt) {
    GameObject* go = Thing();
    Tween t = Path(*go->transform(), {{10, 0, 0}, {10, 0, 10}}, 2.0f, PathType::Linear, PathMode::Full3D)
                  .SetEase(Ease::Linear);
    Run(20); // half the time: half of the 20 m, the first corner
    EXPECT_NEAR(glm::length(go->transform()->position() - glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
    // 1.5 s of 2 s is 15 m of 20, which is 5 m into the second leg; the object now faces along z.
    Run(10);
    EXPECT_NEAR(glm::length(go->transform()->position() - glm::vec3(10, 0, 5)), 0.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->forward().z, 1.0f, 1e-3f);
    // A smooth path passes through its points.
    GameObject* other = Thing();
    Path(*other->transform(), {{5, 5, 0}, {10, 0, 0}}, 1.0f, PathType::CatmullRom, PathMode::Ignore, 20)
        .SetEase(Ease::Linear);
    // One frame more than the 20 that make up the second, so the path has surely ended at its last
    // point.
    Run(21);
    EXPECT_NEAR(glm::length(other->transform()->position() - glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(TweenTest, WidgetFillAndFade) {
    GameObject* go = Thing();
    auto* image = go->AddComponent<Image>();
    auto* text = go->AddComponent<Text>();
    image->fillAmount = 0;
    Fill(*image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Fade(*text, 0.0f, 0.5f).SetEase(Ease::Linear);
    // 0.25 s is a quarter of the fill and half of the fade, which runs from the text's own alpha
    // of 1 down to 0.
    Run(5);
    EXPECT_NEAR(image->fillAmount, 0.25f, 1e-4f);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
}

} // namespace
} // namespace vq::tween
