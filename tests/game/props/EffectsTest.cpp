// The scenery's light and material effects: a light's intensity along its timeline, a pattern
// scrolled per physics step (and seen moving on screen), and a spinner turning about its own axes.

#include "game/props/AnimateMaterial.h"
#include "game/props/Lighting.h"
#include "game/props/RegisterTypes.h"
#include "game/props/RotateAlways.h"

#include "engine/platform/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/RenderScenes.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vq {
namespace {

// Frames of 1/16 s: every time and intensity below is exact in binary.
constexpr double kFrame = 1.0 / 16;

// Base for the tests that drive a world without drawing it. Lit makes a lamp and points light at
// it, Run and Trace advance the world, and the test then reads light or the component back. A new
// fixture is built for each test, so the clock and the captured console lines start afresh.
class EffectsTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the types are registered when world already
    // exists but before a test has created an object.
    EffectsTest() { RegisterPropsTypes(classes); }
    ClassDB classes;
    // Must stay declared after classes: members are constructed in declaration order, and world is
    // built from that registry.
    World world{classes};
    ConsoleCapture console;

    // Rounds to whole frames, so 0.25 s is 4 frames of 1/16 s; a span under half a frame runs
    // none.
    void Run(double seconds, double frame = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) world.Frame(frame);
    }
    /// A light of `intensity` with its Lighting; the caller sets the timeline before the first frame.
    Lighting* Lit(float intensity) {
        // Each call makes another lamp and repoints light at it. Earlier lamps stay in the world
        // and go on running, but Trace and the checks through light see the newest one.
        GameObject* go = world.CreateGameObject("Lamp");
        light = go->AddComponent<Light>();
        light->intensity = intensity;
        return go->AddComponent<Lighting>();
    }
    /// The intensity after each of the next `frames` frames.
    std::vector<float> Trace(int frames) {
        // The first entry is the intensity after one frame, so the starting value is not in the
        // trace.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
            out.push_back(light->intensity);
        }
        return out;
    }
    // Null until Lit is called, so Trace needs a lamp first; Run does not.
    Light* light = nullptr;
};

// ---- Lighting --------------------------------------------------------------------------------

TEST_F(EffectsTest, WithNoTimesALightFadesOutAtItsRateAndStopsAtZero) {
    Lighting* l = Lit(1);
    l->lighting = 2;
    // Four frames at 2 units a second take 0.125 each, so 1 falls to 0.5, and the next four bring
    // it to exactly 0.
    Run(0.25);
    EXPECT_FLOAT_EQ(light->intensity, 0.5f);
    Run(0.25);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    Run(3);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "no longer above 0: the fade is over";
    // Reaching zero ends the fade but leaves the light component switched on.
    EXPECT_TRUE(light->enabled());
}

TEST_F(EffectsTest, TheBlinkSwitchesTheLightOffForItsTimeAndAnOffLightIsNotFaded) {
    Lighting* l = Lit(1);
    l->flashFlg = true;
    // Lies between two frame times on purpose: 0.25 s after the start the light must still be off,
    // and at 0.3125 s it must be on again, with no frame landing on the limit itself.
    l->flashTimer = 0.3f;
    Run(kFrame);
    EXPECT_FALSE(light->enabled());
    Run(0.25); // 0.25 s after the start
    EXPECT_FALSE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity, 1.0f) << "switched off: not faded";
    // Sixteen frames now pass while game time stands still. A blink counted in real time or in
    // frames would be long over by the check below.
    world.time.timeScale = 0;
    Run(1);
    EXPECT_FALSE(light->enabled()) << "the blink waits in game time";
    world.time.timeScale = 1;
    Run(kFrame); // 0.3125 s after the start: the blink is over
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    // No rate was set here, so this also fixes the default: 1 unit a second takes 0.5 in half a
    // second.
    Run(0.5);
    EXPECT_FLOAT_EQ(light->intensity, 0.5f) << "the fade begins once it is on";

    // A light that content leaves switched off keeps its intensity.
    Lit(1);
    // Without flashFlg there is no blink to switch the lamp back on, so it must stay dark and
    // unfaded for the whole two seconds.
    light->SetEnabled(false);
    Run(2);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_FALSE(light->enabled());
}

TEST_F(EffectsTest, ThePulseTurnsAfterPassingEachBoundByUpToOneFramesChange) {
    Lighting* l = Lit(0.5f);
    l->flashingFlg = true;
    l->minLight = 0.2f;
    l->maxLight = 0.8f;
    l->lighting = 1.2f; // 0.075 per frame
    const float step = 1.2f / 16;
    const std::vector<float> trace = Trace(160);
    int turnsUp = 0, turnsDown = 0;
    // Starts at 1 and stops one short of the end because a turn is recognised by comparing an
    // entry with both of its neighbours.
    for (size_t k = 1; k + 1 < trace.size(); ++k) {
        if (trace[k] > trace[k - 1] && trace[k + 1] < trace[k]) {
            ++turnsDown;
            // A peak must lie strictly above the bound, since the pulse turns after passing it,
            // and by no more than one step: between 0.8 and 0.875. The trough mirrors this down to
            // 0.125, with 0.2 itself allowed.
            EXPECT_GT(trace[k], 0.8f) << "frame " << k;
            EXPECT_LE(trace[k], 0.8f + step + 1e-5f) << "frame " << k;
        }
        if (trace[k] < trace[k - 1] && trace[k + 1] > trace[k]) {
            ++turnsUp;
            EXPECT_LE(trace[k], 0.2f) << "frame " << k;
            EXPECT_GT(trace[k], 0.2f - step - 1e-5f) << "frame " << k;
        }
        // Holds at the turns as well: the frame after a peak or trough moves a full 0.075 the
        // other way, with no pause and no clamping to the bound.
        EXPECT_NEAR(std::abs(trace[k] - trace[k - 1]), step, 1e-5f) << "a steady rate, frame " << k;
    }
    // 10 s at 1.2 units a second over a span of about 0.6 to 0.75: six to eight turns each way.
    EXPECT_GE(turnsDown, 6);
    EXPECT_GE(turnsUp, 6);
}

TEST_F(EffectsTest, TheFadeReversesAtRevOnTimeAndBrightensAtTheSameRate) {
    Lighting* l = Lit(4);
    l->lighting = 1;
    l->revOnTime = 2;
    Run(2);
    // The tolerance is slightly more than one frame's change, 1/16 = 0.0625, so the reversal may
    // take effect a frame early or late.
    EXPECT_NEAR(light->intensity, 2.0f, 0.07f);
    // Goes well past the reversal before the intensity is sampled, so the four seconds measured
    // next contain brightening alone.
    Run(0.5);
    const float turned = light->intensity;
    // The reversal is kept in the rate itself: lighting changes sign, and a negative rate
    // brightens.
    EXPECT_FLOAT_EQ(l->lighting, -1.0f);
    Run(4);
    EXPECT_FLOAT_EQ(light->intensity, turned + 4) << "one unit a second, with no limit";

    // A pulsing light that gets the reversal keeps pulsing between its bounds.
    Lighting* p = Lit(0.5f);
    p->flashingFlg = true;
    p->minLight = 0.2f;
    p->maxLight = 0.8f;
    p->revOnTime = 1;
    const std::vector<float> trace = Trace(160);
    // The default rate of 1 moves 1/16 a frame, so the allowed range is 0.1375 to 0.8625. The
    // trace covers 10 s with the reversal after 1 s; a pulse that lost its turning there would
    // leave this range by far.
    EXPECT_LE(*std::max_element(trace.begin(), trace.end()), 0.8f + 1.0f / 16 + 1e-5f);
    EXPECT_GE(*std::min_element(trace.begin(), trace.end()), 0.2f - 1.0f / 16 - 1e-5f);
}

TEST_F(EffectsTest, TheHoldStopsTheFadeForKeepTimeButNotThePulse) {
    Lighting* l = Lit(2);
    l->lighting = 1;
    l->keepOnTime = 0.5f;
    l->keepTime = 1;
    // Two frames past keepOnTime, so the hold has begun even if it takes effect a frame late. The
    // lamp has faded from 2 to about 1.5.
    Run(0.625);
    const float held = light->intensity;
    EXPECT_NEAR(held, 1.5f, 0.07f);
    EXPECT_TRUE(l->lightKeepFlg);
    // Brings the total to 1.5 s, still inside the hold. The half second after it covers the end of
    // the hold and nearly 0.5 of further fading.
    Run(0.875);
    EXPECT_FLOAT_EQ(light->intensity, held) << "held for keepTime";
    Run(0.5);
    EXPECT_FALSE(l->lightKeepFlg);
    EXPECT_NEAR(light->intensity, held - 0.5f, 0.07f) << "then the fade resumes";

    Lighting* p = Lit(0.5f);
    p->flashingFlg = true;
    p->minLight = 0;
    // Bounds this wide keep the pulse from turning within the test, so two seconds at the default
    // rate simply take 0.5 to 2.5. The hold of 5 s is still running when that is checked.
    p->maxLight = 10;
    p->keepOnTime = 0.5f;
    p->keepTime = 5;
    Run(2);
    EXPECT_TRUE(p->lightKeepFlg);
    EXPECT_NEAR(light->intensity, 2.5f, 0.07f) << "the pulse goes on rising through the hold";
}

TEST_F(EffectsTest, ThePulseEndsAtFlashingOffWithOrWithoutANewRate) {
    struct Case {
        // Zero means no new rate: the fade then keeps the pulse's own 0.5 and its intensity.
        // flashingOffIntensity is set to 3 in both cases but takes effect just in the one with a
        // power.
        float flashingOffPower;
        float afterEnd; // intensity right after the pulse ends (negative: where the pulse was)
        float rate;     // of the fade that follows
    };
    const Case cases[] = {{0, -1, 0.5f}, {2, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flashingOffPower);
        Lighting* l = Lit(0.5f);
        l->flashingFlg = true;
        l->minLight = 0.2f;
        l->maxLight = 0.8f;
        l->lighting = 0.5f;
        l->flashingOff = 5;
        l->flashingOffPower = c.flashingOffPower;
        l->flashingOffIntensity = 3;
        // Both cases share one world, so the clock is not at zero for the second and the duration
        // has to be taken as a difference.
        const double started = world.time.time;
        float before = 0;
        // The cap of 200 frames, 12.5 s, turns a pulse that does not end into a failed assertion
        // instead of an endless loop. before ends up holding the intensity from just ahead of the
        // frame that cleared the flag.
        for (int i = 0; i < 200 && l->flashingFlg; ++i) {
            before = light->intensity;
            world.Frame(kFrame);
        }
        ASSERT_FALSE(l->flashingFlg);
        // started is read before the first frame, while the five seconds count from that frame,
        // hence the extra 1/16 s: 81 frames in all.
        EXPECT_NEAR(world.time.time - started, 5 + kFrame, 1e-9) << "five seconds after the start";
        const float end = light->intensity;
        if (c.afterEnd < 0) EXPECT_NEAR(end, before, 0.5f / 16 + 1e-5f) << "left where the pulse was";
        else EXPECT_FLOAT_EQ(end, c.afterEnd);
        Run(0.25);
        // Four frames of the following fade: 0.5 a second takes off 0.125, and 2 a second takes 3
        // down to 2.5.
        EXPECT_NEAR(light->intensity, end - c.rate * 0.25f, 1e-5f);
        Run(10);
        EXPECT_LE(light->intensity, 0.0f);
        // The last step is not clamped, so the light may end below zero, but by less than one
        // frame's change: 0.125 for a rate of 2.
        EXPECT_GT(light->intensity, -c.rate / 16 - 1e-5f) << "and stops once it is out";
    }
}

TEST_F(EffectsTest, ALightingWithoutALightSaysSoAndDoesNothing) {
    GameObject* go = world.CreateGameObject("Bare");
    // The blink is requested as well, so the path that would switch the light is asked for with no
    // light there. One message over sixteen frames shows that it is not repeated per frame.
    go->AddComponent<Lighting>()->flashFlg = true;
    Run(1);
    EXPECT_EQ(console.Count("Lighting of Bare has no light on its object; it does nothing"), 1);
}

// ---- AnimateMaterial -------------------------------------------------------------------------

MeshRenderer* ScrolledPlate(World& world, AnimateMaterial** scroll) {
    // Returns the renderer and hands the scroller back through scroll, which must not be null;
    // tests set speeds on one and read the offset from the other.
    GameObject* go = world.CreateGameObject("Belt");
    auto* r = go->AddComponent<MeshRenderer>();
    r->pattern = TexturePattern::Stripes;
    *scroll = go->AddComponent<AnimateMaterial>();
    return r;
}

TEST_F(EffectsTest, TheMaterialScrollsPerPhysicsStepWhateverTheFrameRate) {
    struct Case {
        double frame;     // seconds per frame
        double fixedStep; // seconds per physics step
        int steps;        // physics steps in one second
    };
    // At 1/10 s a frame holds five steps, while at 1/144 s several frames pass without one. The
    // last case halves the step, which doubles the distance covered in a second.
    const Case cases[] = {
        {1.0 / 10, 0.02, 50}, {1.0 / 30, 0.02, 50}, {1.0 / 60, 0.02, 50}, {1.0 / 144, 0.02, 50}, {1.0 / 60, 0.01, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " step " << c.fixedStep);
        World w{classes};
        w.time.fixedDeltaTime = c.fixedStep;
        AnimateMaterial* scroll = nullptr;
        MeshRenderer* r = ScrolledPlate(w, &scroll);
        scroll->xSpeed = 0.25f;
        scroll->ySpeed = -0.125f;
        const int frames = static_cast<int>(std::lround(1.0 / c.frame));
        for (int i = 0; i < frames; ++i) w.Frame(c.frame);
        // Both speeds are exact in binary, so adding them up loses nothing: 50 steps give 12.5 and
        // -6.25, 100 steps give 25 and -12.5. patternRepeat has to stay above these distances, or
        // the offset would be taken back first.
        EXPECT_FLOAT_EQ(r->textureOffset.x, 0.25f * static_cast<float>(c.steps));
        EXPECT_FLOAT_EQ(r->textureOffset.y, -0.125f * static_cast<float>(c.steps));
        EXPECT_EQ(r->textureOffset, glm::vec2(scroll->xOffset, scroll->yOffset));
    }
}

TEST_F(EffectsTest, HoursOfScrollingKeepTheOffsetSmallAndTheStepEven) {
    AnimateMaterial* scroll = nullptr;
    MeshRenderer* r = ScrolledPlate(world, &scroll);
    // An hour at 50 steps a second, in frames of 16 steps.
    const double frame = 16 * world.time.fixedDeltaTime;
    // Raised to the frame's length so that all 16 steps of a frame are run; a lower limit would
    // cut the hour short.
    world.time.maximumDeltaTime = frame;
    // 11250 frames of 16 steps make 180000 steps. At 0.2 a step an offset left to grow would reach
    // 36000, where neighbouring floats lie about 0.004 apart, far too coarse for the tolerance
    // below.
    for (int i = 0; i < 3600 * 50 / 16; ++i) world.Frame(frame);
    EXPECT_LT(std::abs(r->textureOffset.x), patternRepeat);
    EXPECT_LT(std::abs(r->textureOffset.y), patternRepeat);
    // Where a float can still tell 0.2 steps apart to a ten-thousandth.
    float last = r->textureOffset.x;
    for (int i = 0; i < 2000; ++i) {
        world.Frame(world.time.fixedDeltaTime);
        float now = r->textureOffset.x;
        // Moving last down by the same repeat makes the difference across the wrap come out as an
        // ordinary step of 0.2.
        if (now < last) last -= patternRepeat; // taken back by one whole repeat
        ASSERT_NEAR(now - last, 0.2f, 1e-4f) << "step " << i;
        last = now;
    }
}

TEST_F(EffectsTest, AMaterialThatIsNotThereIsReportedOnceAndNothingScrolls) {
    AnimateMaterial* scroll = nullptr;
    MeshRenderer* r = ScrolledPlate(world, &scroll);
    // A starting offset other than zero lets the final check tell an untouched renderer from one
    // that was reset.
    r->textureOffset = {0.5f, 0};
    scroll->materialIndex = 1;
    GameObject* bare = world.CreateGameObject("Sign");
    bare->AddComponent<AnimateMaterial>();
    Run(1);
    EXPECT_EQ(console.Count("AnimateMaterial of Belt asks for material 1, but its mesh renderer has material 0 "
                            "only; nothing scrolls"),
              1);
    EXPECT_EQ(console.Count("AnimateMaterial of Sign has no mesh renderer; nothing scrolls"), 1);
    EXPECT_EQ(r->textureOffset, glm::vec2(0.5f, 0));
}

// ---- RotateAlways ----------------------------------------------------------------------------

TEST_F(EffectsTest, RotateAlwaysTurnsAboutXThenYThenZEachAsAlreadyTurned) {
    // Quarter turns, worked out by hand: where the object's own axes point after one step.
    struct Case {
        const char* name;
        bool x, y, z;
        float startYaw; // degrees about Y before the first step
        glm::vec3 right, up, forward;
    };
    // The XYZ case, traced: the turn about X sends up to +Z and forward to -Y. The turn about the
    // object's new Y, now +Z, sends right to +Y and forward to +X. The turn about its new Z, now
    // +X, sends right to +Z and up to -Y. Turning about the world's axes, or in another order,
    // would give other directions.
    const Case cases[] = {
        {"X", true, false, false, 0, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"XYZ", true, true, true, 0, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        // Already turned a quarter about Y: its own X axis is the world's -Z.
        {"X after a yaw", true, false, false, 90, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w{classes};
        GameObject* go = w.CreateGameObject("Spinner");
        go->transform()->localRotation = glm::angleAxis(glm::radians(c.startYaw), glm::vec3(0, 1, 0));
        auto* spin = go->AddComponent<RotateAlways>();
        // Degrees per physics step, not per second, so a single step makes the quarter turn.
        spin->speed = 90;
        spin->xRotation = c.x;
        spin->yRotation = c.y;
        spin->zRotation = c.z;
        w.Frame(0.02); // one physics step
        const Transform& t = *go->transform();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(t.right()[k], c.right[k], 1e-5f) << "right " << k;
            EXPECT_NEAR(t.up()[k], c.up[k], 1e-5f) << "up " << k;
            EXPECT_NEAR(t.forward()[k], c.forward[k], 1e-5f) << "forward " << k;
        }
    }
}

TEST_F(EffectsTest, RotateAlwaysTurnsPerPhysicsStepNotPerFrame) {
    for (double frame : {1.0 / 30, 1.0 / 144}) {
        World w{classes};
        GameObject* go = w.CreateGameObject("Wheel");
        auto* spin = go->AddComponent<RotateAlways>();
        spin->speed = 1;
        spin->zRotation = true;
        const int frames = static_cast<int>(std::lround(1.0 / frame));
        for (int i = 0; i < frames; ++i) w.Frame(frame);
        // Fifty steps of one degree fall in a second at either frame rate; a turn per frame would
        // give 30 or 144 degrees.
        EXPECT_NEAR(glm::degrees(glm::angle(go->transform()->localRotation)), 50.0f, 1e-3f) << frame;
        // Fifty successive products must leave the quaternion at unit length, since rounding drift
        // would otherwise build up in a spinner that runs for long.
        EXPECT_NEAR(glm::length(go->transform()->localRotation), 1.0f, 1e-6f);
    }
}

// ---- On screen -------------------------------------------------------------------------------

// A static striped plate under a camera, scrolled half a stripe period every two physics steps.
TEST(EffectsOnScreen, AScrolledPatternMovesOnScreenWithoutRebuildingTheBatchesEachStep) {
    GameView view;
    Display::Options o;
    o.width = 320;
    o.height = 180;
    o.offscreen = true;
    std::string error;
    // Stops the test here if the view cannot open, because every later check depends on captured
    // images.
    ASSERT_TRUE(view.Open(o, &error)) << error;
    ClassDB classes;
    RegisterPropsTypes(classes);
    World world{classes};
    test::AddCamera(world, {0, 6, -0.01f}, {0, 0, 0});
    test::AddSun(world, {0.1f, -1, 0.2f});
    GameObject* plate =
        test::AddMesh(world, "Belt", MeshShape::Box, {8, 0.2f, 8}, {0, 0, 0}, {1, 1, 1, 1}, /*isStatic=*/true);
    auto* r = plate->GetComponent<MeshRenderer>();
    r->pattern = TexturePattern::Stripes;
    r->patternColor = {0, 0, 0, 1};
    test::AddMesh(world, "Kerb", MeshShape::Box, {1, 0.2f, 1}, {20, 0, 0}, {1, 0, 0, 1}); // stays batched
    auto* scroll = plate->AddComponent<AnimateMaterial>();
    // Two steps of 0.25 move the pattern by 0.5 per shot. That is half a period, so two shots
    // bring it back to where it was.
    scroll->xSpeed = 0.25f;
    scroll->ySpeed = 0;

    auto shoot = [&] {
        world.Frame(0.04); // two physics steps
        std::vector<uint8_t> p = view.Capture(world, o.width, o.height);
        // Writes pictures for inspection when the variable is set and has no effect on the checks.
        // The frame count in the name keeps successive shots apart.
        if (const char* dir = std::getenv("VELQUOR_TEST_FRAMES"))
            WritePng(std::string(dir) + "/scroll-" + std::to_string(world.time.frameCount) + ".png", o.width, o.height,
                     p);
        return p;
    };
    // Reads the first three of a pixel's four bytes. The gap between this limit of 60 and the 150
    // used for light leaves blended stripe edges out of both classes.
    auto dark = [](const std::vector<uint8_t>& p, size_t i) { return p[i] < 60 && p[i + 1] < 60 && p[i + 2] < 60; };
    auto light = [](const std::vector<uint8_t>& p, size_t i) { return p[i] > 150 && p[i + 1] > 150; };

    shoot(); // the first frame batches the plate; the second scroll takes it out
    shoot();
    const std::vector<uint8_t> a = shoot();
    EXPECT_FALSE(view.renderer.stats.batchesRebuilt) << "the plate left its batch once";
    EXPECT_EQ(view.renderer.stats.dynamicObjects, 1) << "and draws on its own";
    const std::vector<uint8_t> b = shoot(); // half a period on: every stripe swapped
    EXPECT_FALSE(view.renderer.stats.batchesRebuilt);
    const std::vector<uint8_t> c = shoot(); // a whole period on: as before
    int considered = 0, darkThenLight = 0, lightThenDark = 0, darkBoth = 0, sameAfterPeriod = 0, darkA = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        // The first image decides which pixels count; in the later images a pixel may be neither
        // dark nor light.
        if (!dark(a, i) && !light(a, i)) continue;
        ++considered;
        darkA += dark(a, i);
        darkThenLight += dark(a, i) && light(b, i);
        lightThenDark += light(a, i) && dark(b, i);
        darkBoth += dark(a, i) && dark(b, i);
        // Compares darkness alone, so a pixel that was light in the first image counts as
        // unchanged if it is merely not dark in the third.
        sameAfterPeriod += dark(a, i) == dark(c, i);
    }
    EXPECT_GT(darkA, 5000) << "the stripes are on screen";
    EXPECT_GT(darkThenLight, darkA * 9 / 10);
    // Measured against the dark count too, which relies on dark and light stripes covering similar
    // areas. The looser 80 percent leaves room for a difference between them.
    EXPECT_GT(lightThenDark, darkA * 8 / 10);
    // A pattern that stood still would keep all its dark pixels dark and make the two counts
    // equal.
    EXPECT_LT(darkBoth, darkA / 10);
    EXPECT_GT(sameAfterPeriod, considered * 95 / 100);
}

} // namespace
} // namespace vq
