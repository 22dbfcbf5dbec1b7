/*
 * Drives widgets with queued pointer, touch, key and gamepad events and checks what they report.
 * Events go into the static Input queue; each world frame runs the render hook, where the UiSystem
 * lays out the tree and handles input, and the widgets call operations by name on a UiProbe that
 * records them. Hit-testing needs laid-out rectangles, so the tests play a frame after building
 * their widgets and before the first pointer event. The canvas reference equals the screen, so
 * layout units and pointer positions are the same pixels.
 */
#include "engine/input/Input.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

/// Writes down every operation the widgets call on it.
class UiProbe final : public Component {
public:
    // An operation's argument type decides which record it goes to, so order is kept within a list
    // but not between them.
    std::vector<std::string> heard;
    std::vector<float> values;
    std::vector<bool> states;
    void OnClick() { heard.push_back("click"); }
    void OnPress() { heard.push_back("press"); }
    void OnRelease() { heard.push_back("release"); }
    void OnValue(float v) { values.push_back(v); }
    void OnToggle(bool v) { states.push_back(v); }
    // These names must match the strings that Call puts into an event, or a widget's call does not
    // arrive.
    static void Bind(Binder<UiProbe>& b) {
        b.Op("OnClick", &UiProbe::OnClick);
        b.Op("OnPress", &UiProbe::OnPress);
        b.Op("OnRelease", &UiProbe::OnRelease);
        b.Op("OnValue", &UiProbe::OnValue);
        b.Op("OnToggle", &UiProbe::OnToggle);
    }
};

EventCall Call(GameObject* target, const char* op) {
    EventCall c;
    c.target = target;
    c.component = "UiProbe";
    c.operation = op;
    return c;
}

// `ui` is declared after `world` and so is destroyed first, while the world it serves still
// exists.
class UiInput : public ::testing::Test {
protected:
    // Input is static, so it is reset before anything is built, lest events from an earlier test
    // leak in. The render hook is what makes a world frame reach the interface.
    void SetUp() override {
        classes.RegisterComponent<UiProbe>("UiProbe");
        RegisterUiTypes(classes);
        Input::Reset();
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = screen;
        probeObject = world.CreateGameObject("Probe");
        probe = probeObject->AddComponent<UiProbe>();
        world.render = [this] { ui.Update(world, screen); };
    }
    void TearDown() override { Input::Reset(); }

    // Both anchors sit at the parent's bottom-left corner, so under the canvas `centre` is a
    // screen position. Centre {300, 300} with size {200, 80} covers x 200 to 400 and y 260 to 340.
    GameObject* Widget(const char* name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, (parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }
    // The three events go to one probe, so `heard` gives the order of calls but not which button
    // made them.
    Button* MakeButton(const char* name, glm::vec2 centre) {
        GameObject* go = Widget(name, centre, {200, 80});
        auto* b = go->AddComponent<Button>();
        b->onClick.calls.push_back(Call(probeObject, "OnClick"));
        b->onPress.calls.push_back(Call(probeObject, "OnPress"));
        b->onRelease.calls.push_back(Call(probeObject, "OnRelease"));
        return b;
    }
    void Frame() { world.Frame(1.0 / 60); }
    void Pointer(bool down, glm::vec2 at) {
        Input::QueuePointerButton(0, down, at);
        Frame();
    }
    // Down and up get a frame each: a submit key presses the selected button going down and clicks
    // it coming up.
    void Key(KeyCode k) {
        Input::QueueKey(k, true);
        Frame();
        Input::QueueKey(k, false);
        Frame();
    }

    glm::vec2 screen{1280, 720};
    ClassDB classes;
    World world{classes};
    UiSystem ui;
    GameObject* canvas = nullptr;
    GameObject* probeObject = nullptr;
    UiProbe* probe = nullptr;
};

using Heard = std::vector<std::string>;

// A click needs press and release on the same button. Sliding off to {600, 600} still brings the
// release, so a press is not left hanging, but no click.
TEST_F(UiInput, PressAndReleaseOnAButtonClicksItAndSlidingOffDoesNot) {
    MakeButton("Play", {300, 300});
    Frame(); // laid out once
    Pointer(true, {310, 290});
    EXPECT_EQ(probe->heard, (Heard{"press"}));
    Pointer(false, {320, 310});
    EXPECT_EQ(probe->heard, (Heard{"press", "release", "click"}));

    probe->heard.clear();
    Pointer(true, {300, 300});
    Input::QueuePointerMove({600, 600});
    Frame();
    Pointer(false, {600, 600});
    EXPECT_EQ(probe->heard, (Heard{"press", "release"}));

    // A release on the button after a press elsewhere is no click either.
    probe->heard.clear();
    Pointer(true, {900, 600});
    Pointer(false, {300, 300});
    EXPECT_TRUE(probe->heard.empty());
}

TEST_F(UiInput, TheTopmostTargetTakesThePointerAndDisabledButtonsIgnoreIt) {
    Button* below = MakeButton("Below", {300, 300});
    Frame();
    // A panel made later covers the button.
    GameObject* panel = world.CreateGameObject("Panel");
    // Neither canvas is given a sorting order here, so being made later is what puts the panel on
    // top.
    panel->AddComponent<Canvas>();
    auto* rt = panel->AddComponent<RectTransform>();
    rt->Stretch();
    panel->AddComponent<Image>();
    Frame();
    Pointer(true, {300, 300});
    Pointer(false, {300, 300});
    EXPECT_TRUE(probe->heard.empty());

    // A background that lets the pointer through.
    panel->GetComponent<Image>()->raycastTarget = false;
    // The panel now lets the pointer through, so the silence that follows comes from the button
    // being disabled.
    below->interactable = false;
    Pointer(true, {300, 300});
    Pointer(false, {300, 300});
    EXPECT_TRUE(probe->heard.empty());
    below->interactable = true;
    Pointer(true, {300, 300});
    Pointer(false, {300, 300});
    EXPECT_EQ(probe->heard, (Heard{"press", "release", "click"}));
}

// Each touch id holds its own press: lifting finger 2 releases and clicks Brake while Gas stays
// down. As `heard` cannot tell the buttons apart, pressed() is asked at the end.
TEST_F(UiInput, TwoFingersHoldTwoButtonsAtOnce) {
    MakeButton("Gas", {1100, 100});
    MakeButton("Brake", {180, 100});
    Frame();
    Input::QueueTouch(1, Input::TouchPhase::Began, {1100, 100});
    Input::QueueTouch(2, Input::TouchPhase::Began, {180, 100});
    Frame();
    EXPECT_EQ(probe->heard, (Heard{"press", "press"}));
    Input::QueueTouch(2, Input::TouchPhase::Ended, {180, 100});
    Frame();
    EXPECT_EQ(probe->heard, (Heard{"press", "press", "release", "click"}));
    EXPECT_TRUE(world.Find("Canvas/Gas")->GetComponent<Button>()->pressed());
}

// The slider is 400 wide around x 640 and so runs from 440 to 840. A press at 540 gives (540 -
// 440) / 400 = 0.25, a drag to 740 gives 0.75. The toggle starts switched on, since its first
// click reports false.
TEST_F(UiInput, SliderAndToggleValuesReachTheirOperations) {
    GameObject* s = Widget("Volume", {640, 360}, {400, 40});
    auto* slider = s->AddComponent<Slider>();
    slider->onValueChanged.calls.push_back(Call(probeObject, "OnValue"));
    GameObject* t = Widget("Music", {640, 200}, {60, 60});
    auto* toggle = t->AddComponent<Toggle>();
    toggle->onValueChanged.calls.push_back(Call(probeObject, "OnToggle"));
    Frame();

    Pointer(true, {540, 360}); // a quarter of the way along
    Input::QueuePointerMove({740, 360});
    Input::QueuePointerButton(0, true, {740, 360});
    Frame();
    Pointer(false, {740, 360});
    // How many values a drag reports is left open; the first one and the slider's final value are
    // not.
    ASSERT_GE(probe->values.size(), 2u);
    EXPECT_NEAR(probe->values.front(), 0.25f, 1e-4);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);

    Pointer(true, {640, 200});
    Pointer(false, {640, 200});
    EXPECT_EQ(probe->states, (std::vector<bool>{false}));
    // Pressed on the toggle, released off it: no change.
    Pointer(true, {640, 200});
    Pointer(false, {900, 500});
    EXPECT_EQ(probe->states, (std::vector<bool>{false}));
}

// With nothing selected, a submit selects a button instead of pressing it. Arrows then move the
// selection by position and leave it alone when nothing lies that way.
TEST_F(UiInput, KeyboardAndGamepadMoveTheSelectionAndPressTheSelectedButton) {
    MakeButton("Yes", {400, 200});
    MakeButton("No", {880, 200});
    Frame();
    // The first submit only selects: a stray key press does not answer for the player.
    Key(KeyCode::Return);
    ASSERT_NE(ui.selected(), nullptr);
    EXPECT_EQ(ui.selected()->gameObject()->name, "Yes");
    EXPECT_TRUE(probe->heard.empty());
    Key(KeyCode::Right);
    EXPECT_EQ(ui.selected()->gameObject()->name, "No");
    Key(KeyCode::Right); // nothing further right
    EXPECT_EQ(ui.selected()->gameObject()->name, "No");
    Input::QueueKey(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(probe->heard, (Heard{"press"}));
    Input::QueueKey(KeyCode::Return, false);
    Frame();
    EXPECT_EQ(probe->heard, (Heard{"press", "release", "click"}));

    probe->heard.clear();
    Input::QueueGamepadButton(Input::GamepadButton::DpadLeft, true);
    Frame();
    // The selection moved when the pad went down, a frame earlier, so South may go down in the
    // frame that lets go of the pad.
    Input::QueueGamepadButton(Input::GamepadButton::DpadLeft, false);
    Input::QueueGamepadButton(Input::GamepadButton::South, true);
    Frame();
    Input::QueueGamepadButton(Input::GamepadButton::South, false);
    Frame();
    EXPECT_EQ(ui.selected()->gameObject()->name, "Yes");
    EXPECT_EQ(probe->heard, (Heard{"press", "release", "click"}));
}

// The modal cover holds nothing selectable, so the selection becomes null instead of staying on
// the button below.
TEST_F(UiInput, AModalTreeKeepsTheSelectionFromEverythingUnderIt) {
    MakeButton("Next", {400, 200});
    Frame();
    Key(KeyCode::Tab);
    ASSERT_NE(ui.selected(), nullptr);
    // A break over the panel: it has nothing to select, and the panel's button is out of reach.
    GameObject* cover = world.CreateGameObject("Break");
    auto* coverCanvas = cover->AddComponent<Canvas>();
    coverCanvas->sortingOrder = 10;
    coverCanvas->modal = true;
    cover->AddComponent<RectTransform>()->Stretch();
    Frame();
    for (KeyCode k : {KeyCode::Return, KeyCode::Tab, KeyCode::Return}) Key(k);
    EXPECT_EQ(ui.selected(), nullptr);
    EXPECT_TRUE(probe->heard.empty());
    // Gone again: the keys reach the panel.
    world.Destroy(cover);
    Frame();
    // The selection was lost under the cover, and a submit without one would merely select, so Tab
    // comes first.
    Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_EQ(probe->heard, (Heard{"press", "release", "click"}));
}

// The view spans y 260 to 460 and the 600 high content hangs from its top edge. Deep sits 450
// below that edge, at y 10: on the screen, but outside the view. Scrolling ends at 600 - 200 =
// 400, which lifts Deep to y 410 and into view.
TEST_F(UiInput, AScrollViewClipsAndScrollsItsContentWithinReach) {
    GameObject* view = Widget("View", {640, 360}, {400, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = world.CreateGameObject("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 600};
    scroll->content = content;
    Button* deep = MakeButton("Deep", {0, 0});
    deep->transform()->SetParent(content->transform(), false);
    auto* drt = deep->gameObject()->GetComponent<RectTransform>();
    drt->anchorMin = drt->anchorMax = {0.5f, 1};
    drt->anchoredPosition = {0, -450}; // out of sight below the view
    Frame();
    const Rect hidden = ui.RectOf(deep->gameObject());
    Pointer(true, hidden.center());
    Pointer(false, hidden.center());
    EXPECT_TRUE(probe->heard.empty()) << "clipped away, it cannot be clicked";

    Input::QueuePointerMove({640, 360});
    // A negative scroll raises the content's y offset; overshooting shows that the offset is
    // clamped.
    Input::QueueScroll({0, -20}); // far past the end
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 400); // 600 of content in a 200 view
    const Rect shown = ui.RectOf(deep->gameObject());
    EXPECT_TRUE(ui.RectOf(view).Contains(shown.center()));
    Pointer(true, shown.center());
    Pointer(false, shown.center());
    EXPECT_EQ(probe->heard, (Heard{"press", "release", "click"}));
}

// Processing input is what makes a UiSystem the one its world knows, and the latest to do so wins.
// When that one is destroyed the world knows none; it does not fall back to the earlier one.
TEST_F(UiInput, TheWorldKnowsTheInterfaceThatTakesItsInputWhileItLasts) {
    EXPECT_EQ(UiSystem::Of(world), nullptr);
    MakeButton("Play", {300, 300});
    Frame();
    ASSERT_EQ(UiSystem::Of(world), &ui);
    EXPECT_NE(UiSystem::Of(world)->HitTest({300, 300}), nullptr);
    EXPECT_EQ(UiSystem::Of(world)->HitTest({900, 600}), nullptr);
    {
        UiSystem other; // a layout alone (a picture, a check) takes no input
        other.Layout(world, screen);
        EXPECT_EQ(UiSystem::Of(world), &ui);
        other.ProcessInput(world);
        EXPECT_EQ(UiSystem::Of(world), &other);
    }
    EXPECT_EQ(UiSystem::Of(world), nullptr);
}

} // namespace
} // namespace vq
