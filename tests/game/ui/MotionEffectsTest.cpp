// The widget motions (slide, scale, pulse, pop-up, heartbeat, fade), the showcase's close look,
// the safe-area fit with the cut-out drawn over it, and objects shown after a clip's length.

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/FadeUI.h"
#include "game/ui/SafeUI.h"
#include "game/ui/SizeAnimation.h"
#include "game/ui/Spinner.h"
#include "game/ui/StartMyWay.h"
#include "game/ui/UIAnimation.h"
#include "packages/tween/Tween.h"
#include "tests/support/GameClasses.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace vq {
namespace {

// The fixed step of the tests, in seconds. The frame counts expected below assume it or follow
// from it.
constexpr double frame = 1.0 / 60.0;

class MotionEffectsTest : public ::testing::Test {
protected:
    // Declared before the world, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the catalogue outlives the world.
    AssetCatalogue assets{VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses()};
    World world{&assets};

    // Screen's state is static and outlives the fixture, so a notch or size set by one test would
    // otherwise reach the next. Googletest also runs this after a failed ASSERT. The safe area is
    // cleared as well as the insets because a test may set it directly.
    void TearDown() override {
        Screen::SetCutOutInsets(glm::vec4(0));
        Screen::SetSafeArea(glm::vec4(0));
        Screen::SetSize(1280, 720);
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    }

    void Run(double seconds) {
        // Rounds to the nearest whole frame, so 0.45 s is 27 frames even if the division comes out
        // a hair below 27.
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) world.Frame(frame);
    }

    /// A widget at `position` with a rectangle; its components are added by the test.
    GameObject* Widget(const char* name, glm::vec2 position = {0, 0}) {
        GameObject* go = world.CreateGameObject(name);
        go->AddComponent<RectTransform>()->anchoredPosition = position;
        return go;
    }
    static glm::vec2 Pos(GameObject* go) { return go->GetComponent<RectTransform>()->anchoredPosition; }
    static float ScaleX(GameObject* go) { return go->transform()->localScale.x; }
};

// ---- UIAnimation

TEST_F(MotionEffectsTest, UIAnimationWithNeitherFlagDoesNothing) {
    GameObject* go = Widget("Idle", {10, 20});
    auto* a = go->AddComponent<UIAnimation>();
    a->finalPosition = {300, 400};
    // Loop and the targets are set, but neither toEnd nor toScale, so no tween may be started at
    // all.
    a->finalScale = 2;
    a->loop = true;
    Run(2);
    EXPECT_EQ(Pos(go), glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(ScaleX(go), 1);
    EXPECT_EQ(tween::Count(world), 0);
}

TEST_F(MotionEffectsTest, UIAnimationSlidesAndScalesToItsTargetsAfterDelayAndDuration) {
    GameObject* go = Widget("Card", {-900, 0});
    auto* a = go->AddComponent<UIAnimation>();
    a->toEnd = a->toScale = true;
    a->finalPosition = {0, 50};
    a->finalScale = 1.2f;
    a->delay = 0.5f;
    a->duration = 1;
    // 27 frames, still inside the 0.5 s delay. The start values are already recorded by then,
    // before anything moves; they are what SetStartPositon later returns to.
    Run(0.45);
    EXPECT_EQ(a->startPos, glm::vec2(-900, 0));
    EXPECT_FLOAT_EQ(a->startScale, 1);
    EXPECT_EQ(Pos(go), glm::vec2(-900, 0)) << "it waits its delay";
    // 1.05 s in all, a little past the middle of the one-second slide, so the widget must be
    // strictly between its ends.
    Run(0.6);
    EXPECT_GT(Pos(go).x, -900);
    EXPECT_LT(Pos(go).x, 0);
    // 1.6 s in all, past the 1.5 s that delay and duration take together.
    Run(0.55);
    EXPECT_NEAR(Pos(go).x, 0, 1e-3);
    EXPECT_NEAR(Pos(go).y, 50, 1e-3);
    EXPECT_NEAR(ScaleX(go), 1.2f, 1e-4);

    // Sent back to where it was placed, and brought in again.
    a->SetStartPositon();
    // Long enough for delay and duration together, so the trip is over whether or not the delay is
    // waited again.
    Run(1.6);
    EXPECT_NEAR(Pos(go).x, -900, 1e-3);
    EXPECT_NEAR(ScaleX(go), 1, 1e-4);
    a->SetFinalPosition();
    Run(1.6);
    EXPECT_NEAR(Pos(go).x, 0, 1e-3);
}

TEST_F(MotionEffectsTest, UIAnimationLoopPulsesBetweenItsScaleAndTheFinalOne) {
    GameObject* go = Widget("Play");
    auto* a = go->AddComponent<UIAnimation>();
    a->toScale = a->loop = true;
    a->finalScale = 1.3f;
    a->duration = 0.5f;
    a->loopType = tween::LoopType::Yoyo;
    // The low point is gathered only after the scale has passed 1.29, so the starting scale of 1
    // cannot be mistaken for the way back down.
    float most = 0, leastAfterPeak = 2;
    // Three seconds at half a second each way: room for three pulses up and down.
    for (int i = 0; i < 180; ++i) {
        world.Frame(frame);
        most = std::max(most, ScaleX(go));
        if (most > 1.29f) leastAfterPeak = std::min(leastAfterPeak, ScaleX(go));
    }
    EXPECT_GT(most, 1.29f);
    EXPECT_LE(most, 1.3f + 1e-4f);
    EXPECT_LT(leastAfterPeak, 1.03f) << "it comes back down";
    EXPECT_TRUE(a->t.active()) << "it goes on";

    // Sent back and forth many times, it keeps one set of tweens, not one more endless pulse
    // for every trip.
    const int running = tween::Count(world);
    // The ends are called in turn with one frame between, so each trip is interrupted by the next.
    // A pulse left running per trip would add up to five tweens; the check below leaves room for
    // one.
    for (int trip = 0; trip < 5; ++trip) {
        a->SetStartPositon();
        a->SetFinalPosition();
        world.Frame(frame);
    }
    EXPECT_LE(tween::Count(world), running + 1);
}

TEST_F(MotionEffectsTest, DisablingUIAnimationStopsItWhereItIs) {
    GameObject* go = Widget("Card", {0, 0});
    auto* a = go->AddComponent<UIAnimation>();
    a->toEnd = true;
    a->finalPosition = {1000, 0};
    a->duration = 1;
    a->ease = tween::Ease::Linear;
    // Halfway through a linear slide, well away from both ends, so stopping can be told from
    // finishing and from jumping back.
    Run(0.5);
    go->SetActive(false);
    const glm::vec2 stopped = Pos(go);
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 1000);
    EXPECT_FALSE(a->t.active());
    go->SetActive(true);
    // Longer than the whole slide, so a motion resumed or restarted on enabling would have changed
    // the position by now.
    Run(1.5);
    EXPECT_EQ(Pos(go), stopped) << "killed, not completed, and not started again";
}

// ---- Spinner

TEST_F(MotionEffectsTest, SpinnerHoldSendsWidgetsBackAndMovesTheCameraInReleaseBringsThemBack) {
    GameObject* rig = world.CreateGameObject("Rig");
    // The rig stands off the origin so that local and world positions differ: the camera's local
    // (0, 2, -6) is (100, 2, -6) in the world. A move made in world space would miss the targets
    // below.
    rig->transform()->localPosition = {100, 0, 0};
    GameObject* cam = world.CreateGameObject("Cam");
    cam->transform()->SetParent(rig->transform(), false);
    cam->transform()->localPosition = {0, 2, -6};
    GameObject* w1 = Widget("Play", {0, -500});
    GameObject* w2 = Widget("Coins", {400, 300});
    // Both widgets are placed away from the centre and slide to (0, 0), so being sent back means
    // returning to where each was placed.
    for (GameObject* w : {w1, w2}) {
        auto* a = w->AddComponent<UIAnimation>();
        a->toEnd = true;
        a->finalPosition = {0, 0};
        a->duration = 0.5f;
    }
    auto* spin = world.CreateGameObject("View")->AddComponent<Spinner>();
    spin->cam = cam;
    spin->camStartPosition = {0, 2, -6};
    spin->camEndPosition = {0, 1, -3};

    // A first release without a press does nothing.
    Run(1);
    // The half-second slides are over after the second just run, so the count of zero below shows
    // that this release started no tween of its own.
    spin->UIBack();
    Run(0.5);
    EXPECT_FALSE(spin->focusOut);
    EXPECT_EQ(cam->transform()->localPosition, glm::vec3(0, 2, -6));
    EXPECT_EQ(Pos(w1), glm::vec2(0, 0));
    EXPECT_EQ(tween::Count(world), 0);

    spin->RemoveUI();
    // The camera takes a second, so half of one must leave it short of its end; the 0.6 s that
    // follow carry it past.
    Run(0.5);
    EXPECT_TRUE(spin->focusIn);
    EXPECT_GT(glm::distance(cam->transform()->localPosition, glm::vec3(0, 1, -3)), 0.05f) << "it takes a second";
    Run(0.6);
    EXPECT_LT(glm::distance(cam->transform()->localPosition, glm::vec3(0, 1, -3)), 1e-3f);
    EXPECT_LT(glm::distance(Pos(w1), glm::vec2(0, -500)), 1e-3f);
    EXPECT_LT(glm::distance(Pos(w2), glm::vec2(400, 300)), 1e-3f);
    // Holding on starts nothing new.
    Run(1);
    // The camera and widget moves have ended and focusIn is still set, so a hold that started its
    // moves again would show up in this count.
    EXPECT_EQ(tween::Count(world), 0);

    spin->UIBack();
    Run(1.1);
    EXPECT_TRUE(spin->focusOut);
    EXPECT_FALSE(spin->focusIn);
    EXPECT_LT(glm::distance(cam->transform()->localPosition, glm::vec3(0, 2, -6)), 1e-3f);
    EXPECT_LT(glm::distance(Pos(w1), glm::vec2(0, 0)), 1e-3f);
    Run(0.5);
    EXPECT_EQ(tween::Count(world), 0) << "a held release starts nothing new either";
}

// ---- SizeAnimation

TEST_F(MotionEffectsTest, SizeAnimationPopsUpFromNothingToJustAboveItsMaximumIn301Frames) {
    GameObject* go = Widget("Badge");
    go->SetActive(false); // set up before it is shown, as a panel's content is
    auto* s = go->AddComponent<SizeAnimation>();
    s->animationState = SizeAnimation::state::POPUP;
    s->startDelay = 0.5f;
    go->SetActive(true);
    // Read before any frame has run: the scale is dropped to zero on enabling, so the widget is
    // not seen at full size during its delay.
    EXPECT_EQ(go->transform()->localScale, glm::vec3(0)) << "at once when enabled";
    Run(0.4);
    EXPECT_FALSE(s->mStart);
    EXPECT_EQ(ScaleX(go), 0);
    while (!s->mStart) world.Frame(frame);
    int frames = 0;
    // The limit of 1000 ends the loop if the animation never stops, so the test fails on the count
    // instead of hanging.
    while (s->mStart && frames < 1000) {
        world.Frame(frame);
        ++frames;
    }
    // Steps of 0.005 from zero come to about 1.5 after 300 frames. The scale must end above 1.5,
    // which takes one step more, so it stops near 1.505.
    EXPECT_EQ(frames, 301);
    EXPECT_GT(ScaleX(go), 1.5f);
    EXPECT_LT(ScaleX(go), 1.5f + 0.005f + 1e-4f);
    EXPECT_EQ(go->transform()->localScale.z, ScaleX(go));
    Run(1);
    EXPECT_LT(ScaleX(go), 1.51f) << "and stays there";

    // Shown again, it pops up again from nothing after its delay.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(ScaleX(go), 0);
    // 0.6 s covers the 0.5 s delay with a little to spare, and the 301 frames are the length of
    // the growth counted above.
    Run(0.6 + 301 * frame);
    EXPECT_GT(ScaleX(go), 1.5f);
}

TEST_F(MotionEffectsTest, SizeAnimationHeartbeatStartsByShrinkingThenSwingsBetweenItsSizes) {
    GameObject* go = Widget("Gift");
    // No state is set here, so this exercises the component's default one.
    auto* s = go->AddComponent<SizeAnimation>();
    while (!s->mStart) world.Frame(frame);
    world.Frame(frame);
    EXPECT_NEAR(ScaleX(go), 0.995f, 1e-5f) << "the first step shrinks";
    int toTop = 0;
    while (!(ScaleX(go) > 1.5f) && toTop < 1000) {
        world.Frame(frame);
        ++toTop;
    }
    // From 0.995 to above 1.5 is 0.505, or 101 steps of 0.005. The tolerance of two allows for
    // rounding in the repeated sums.
    EXPECT_NEAR(toTop, 101, 2);
    float least = 2;
    // Coming down from about 1.505 to 1.0 also takes some 101 steps, so 110 frames include the
    // turn at the bottom. The least scale may pass 1.0 by a step, but not fall to 0.99.
    for (int i = 0; i < 110; ++i) {
        world.Frame(frame);
        least = std::min(least, ScaleX(go));
    }
    EXPECT_LE(least, 1.0f);
    EXPECT_GT(least, 0.99f);
}

TEST_F(MotionEffectsTest, AScaledWidgetIsLaidOutSmallerAboutItsPivotAndNotAtAllAtNoSize) {
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<Canvas>();
    GameObject* button = Widget("Button");
    button->transform()->SetParent(root->transform(), false);
    auto* rt = button->GetComponent<RectTransform>();
    rt->sizeDelta = {400, 200};
    GameObject* label = Widget("Label");
    label->transform()->SetParent(button->transform(), false);
    label->GetComponent<RectTransform>()->Stretch();
    UiSystem ui;
    ui.Layout(world, {1920, 1080}); // canvas units are pixels here
    // Centred on the screen: (1920 - 400) / 2 = 760 and (1080 - 200) / 2 = 440.
    EXPECT_EQ(ui.RectOf(button), (Rect{760, 440, 400, 200}));
    button->transform()->localScale = glm::vec3(0.5f);
    ui.Layout(world, {1920, 1080});
    // Half the size about the same centre (960, 540): 200 by 100, starting at 860 and 490. Scaled
    // about a corner, it would have moved as well.
    EXPECT_EQ(ui.RectOf(button), (Rect{860, 490, 200, 100}));
    EXPECT_EQ(ui.RectOf(label), (Rect{860, 490, 200, 100})) << "what is inside shrinks with it";
    button->transform()->localScale = glm::vec3(0);
    ui.Layout(world, {1920, 1080});
    // The point is the button's centre, so a widget of no size must not catch a press even exactly
    // there.
    EXPECT_EQ(ui.HitTest({960, 540}), nullptr);
    EXPECT_EQ(ui.RectOf(label).width, 0);
}

// ---- FadeUI

TEST_F(MotionEffectsTest, FadeUIFadesItsTextAndImageInFromTheirAlphaAndStopsWhenDisabled) {
    GameObject* go = Widget("Title");
    auto* text = go->AddComponent<Text>();
    text->color.a = 0;
    auto* image = go->AddComponent<Image>();
    image->color.a = 0.2f;
    go->SetActive(false); // set up before it is shown, as a panel's content is
    auto* fade = go->AddComponent<FadeUI>();
    fade->text = text;
    fade->image = image;
    fade->textFade = fade->imageFade = true;
    fade->delay = 0.5f;
    fade->duration = 1;
    go->SetActive(true);
    // Still inside the delay, so both keep the alpha they were given: 0 for the text and 0.2 for
    // the image. The fade sets neither to zero first.
    Run(0.45);
    EXPECT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
    Run(1.1);
    EXPECT_NEAR(text->color.a, 1, 1e-4);
    EXPECT_NEAR(image->color.a, 1, 1e-4);

    // Only the flagged widgets fade; disabling stops the fade where it is.
    image->color.a = 0;
    text->color.a = 0;
    // The changes are made before the component is switched off and on, because enabling is what
    // starts the fade again.
    fade->textFade = false;
    fade->delay = 0;
    fade->SetEnabled(false);
    fade->SetEnabled(true);
    // With no delay and a duration of one second, this stops the image midway, where a finished
    // fade and one not begun can both be ruled out.
    Run(0.5);
    fade->SetEnabled(false);
    const float stopped = image->color.a;
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 1);
    Run(1);
    EXPECT_EQ(image->color.a, stopped);
    EXPECT_EQ(text->color.a, 0);
}

// ---- SafeUI and the drawn cut-out

TEST_F(MotionEffectsTest, SafeUIFitsItsAnchorsToTheSafeAreaAndRefitsWhenTheScreenChanges) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        glm::vec4 insets; // left, top, right, bottom
        glm::vec2 anchorMin, anchorMax;
    };
    // Anchors are fractions of the screen with y counted from the bottom: a 40 pixel bar below
    // lifts anchorMin.y to 40 / 1080, while 100 pixels off the top of 1000 lower anchorMax.y to
    // 0.9.
    const std::vector<Case> cases = {
        {"no cut-outs", {1920, 1080}, {0, 0, 0, 0}, {0, 0}, {1, 1}},
        {"notch on the left, home bar below", {2340, 1080}, {120, 0, 0, 40}, {120 / 2340.f, 40 / 1080.f}, {1, 1}},
        {"notch on the right, top corners", {2000, 1000}, {0, 100, 200, 0}, {0, 0}, {0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen is set up before the component is added, and the anchors are read without
        // running a frame, so the first fit must already happen on adding it.
        Screen::SetSize(c.screen.x, c.screen.y);
        Screen::SetCutOutInsets(c.insets);
        GameObject* go = Widget("Safe");
        go->GetComponent<RectTransform>()->Stretch();
        auto* safe = go->AddComponent<SafeUI>();
        const RectTransform* rt = go->GetComponent<RectTransform>();
        EXPECT_NEAR(rt->anchorMin.x, c.anchorMin.x, 1e-6);
        EXPECT_NEAR(rt->anchorMin.y, c.anchorMin.y, 1e-6);
        EXPECT_NEAR(rt->anchorMax.x, c.anchorMax.x, 1e-6);
        EXPECT_NEAR(rt->anchorMax.y, c.anchorMax.y, 1e-6);
        EXPECT_EQ(safe->currentOrientation, Screen::orientation());

        // The cut-out drawn over the frame covers what is outside the safe area.
        std::vector<UiQuad> quads;
        AppendCutOut(quads, glm::vec2(c.screen), c.insets);
        if (c.insets == glm::vec4(0)) {
            EXPECT_TRUE(quads.empty());
        } else {
            // The area is x, y, width and height. The points below lie one pixel outside the
            // middle of each of its four edges.
            const glm::vec4 area = Screen::safeArea();
            for (const glm::vec2 p :
                 {glm::vec2(area.x - 1, area.y + area.w / 2), glm::vec2(area.x + area.z / 2, area.y - 1),
                  glm::vec2(area.x + area.z + 1, area.y + area.w / 2),
                  glm::vec2(area.x + area.z / 2, area.y + area.w + 1)}) {
                // On a side without a cut-out the point falls off the screen and there is nothing
                // to cover. With the notch on the left, the right-hand point is at 120 + 2220 + 1
                // = 2341 on a screen 2340 wide.
                if (p.x < 0 || p.y < 0 || p.x >= c.screen.x || p.y >= c.screen.y) continue;
                bool black = false;
                for (const UiQuad& q : quads) black = black || (q.color == glm::vec4(0, 0, 0, 1) && q.rect.Contains(p));
                EXPECT_TRUE(black) << p.x << ", " << p.y;
            }
            // The area is shrunk by a pixel on each side, so quads that only meet its edge do not
            // count. A quad whose rectangle reaches inside passes only if its clip shares no width
            // with the area.
            for (const UiQuad& q : quads)
                EXPECT_FALSE(q.rect.Intersect(Rect{area.x + 1, area.y + 1, area.z - 2, area.w - 2}).width > 0 &&
                             q.rect.Intersect(Rect{area.x + 1, area.y + 1, area.z - 2, area.w - 2}).height > 0 &&
                             q.clip.Intersect(Rect{area.x + 1, area.y + 1, area.z - 2, area.w - 2}).width > 0)
                    << "nothing is drawn over the safe area";
        }
        world.Destroy(go);
        world.Frame(frame);
    }

    // Refits: a new cut-out, a resized window (the insets stay in pixels), a turned phone.
    Screen::SetSize(2000, 1000);
    Screen::SetCutOutInsets(glm::vec4(0));
    GameObject* go = Widget("Safe");
    go->AddComponent<SafeUI>();
    const RectTransform* rt = go->GetComponent<RectTransform>();
    world.Frame(frame);
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 0));
    // 100 of 2000 across and 50 of 1000 up: 0.05 both ways. One frame after each change must be
    // enough for the refit.
    Screen::SetCutOutInsets({100, 0, 0, 50});
    world.Frame(frame);
    EXPECT_EQ(rt->anchorMin, glm::vec2(0.05f, 0.05f));
    // The insets keep their pixels while the screen halves, so the same 100 and 50 now take up 0.1
    // of each side.
    Screen::SetSize(1000, 500);
    world.Frame(frame);
    EXPECT_EQ(rt->anchorMin, glm::vec2(0.1f, 0.1f));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 1));
    // 450 of 500 gives an upper anchor of 0.9, and the lower anchors return to zero although the
    // insets are still set.
    Screen::SetSafeArea({0, 0, 1000, 450}); // a device's own safe area replaces the simulated one
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    world.Frame(frame);
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0.9f));
    EXPECT_EQ(go->GetComponent<SafeUI>()->currentOrientation, ScreenOrientation::LandscapeRight);
}

// ---- StartMyWay

TEST_F(MotionEffectsTest, StartMyWayShowsItsObjectsAfterTheClipsLengthInGameTime) {
    GameObject* a = world.CreateGameObject("Coins");
    GameObject* b = world.CreateGameObject("Label");
    a->SetActive(false);
    b->SetActive(false);
    auto* show = world.CreateGameObject("Effect")->AddComponent<StartMyWay>();
    show->clip = AssetRef{"Animations/Countdown"}; // 4.2 s long
    show->objs = {a, b};
    Run(2);
    world.time.timeScale = 0; // a paused game waits longer
    // Two seconds have counted so far. These five would take the wait past 4.2 if the pause were
    // not respected.
    Run(5);
    EXPECT_FALSE(a->activeSelf());
    world.time.timeScale = 1;
    // 4.1 s of game time, just short of the clip's length; the 0.2 s after it make 4.3 and pass
    // it.
    Run(2.1);
    EXPECT_FALSE(a->activeSelf());
    Run(0.2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());

    // Without its clip it says so and shows them at once rather than never.
    ConsoleCapture console;
    GameObject* c = world.CreateGameObject("Hidden");
    c->SetActive(false);
    auto* broken = world.CreateGameObject("Broken")->AddComponent<StartMyWay>();
    broken->clip = AssetRef{"Animations/NoSuchClip"};
    broken->objs = {c};
    Run(0.1);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(console.Contains("NoSuchClip"));
}

} // namespace
} // namespace vq
