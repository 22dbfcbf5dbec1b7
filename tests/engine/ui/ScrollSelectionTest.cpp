// A list longer than its scroll view, driven by the keys, the wheel and a dragging finger: the
// selection reaches every entry and the view follows it, and a drag that starts on an entry
// scrolls instead of pressing it.

#include "engine/input/Input.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

// Drives a twelve-button scrolling list with queued input and checks selection, scroll offset and
// presses. The fixture builds canvas, view and list, then hangs the UI update on world.render, so
// stepping a frame carries queued input through to layout and button events. The buttons share one
// probe and pass it their own entry, so its record tells which were pressed and in what order.
// Tests queue input, step frames, and only then read results, since rectangles and selection come
// from the last update.
class Clicks final : public Component {
public:
    std::vector<std::string> heard;
    // A call that brings no object is still recorded, as "?", so a press is not lost from the
    // count.
    void OnClick(GameObject* from) { heard.push_back(from ? from->name : "?"); }
    static void Bind(Binder<Clicks>& b) { b.Op("OnClick", &Clicks::OnClick); }
};

/// A 300-high view over twelve 100-high entries (and 10 of spacing), in a 1280x720 canvas.
class ScrollList : public ::testing::Test {
protected:
    // Types are registered before any component is added. The last step runs one frame, so a test
    // can ask for rectangles straight away.
    void SetUp() override {
        classes.RegisterComponent<Clicks>("Clicks");
        RegisterUiTypes(classes);
        // Input is static and outlives a test; without the reset here and in TearDown, keys or
        // pointers left down would leak into the next one.
        Input::Reset();
        GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = screen;
        clicks = world.CreateGameObject("Probe")->AddComponent<Clicks>();
        GameObject* view = world.CreateGameObject("View", canvas->transform());
        auto* vrt = view->AddComponent<RectTransform>();
        vrt->anchoredPosition = {0, 0};
        vrt->sizeDelta = {400, 300};
        scroll = view->AddComponent<ScrollRect>();
        GameObject* list = world.CreateGameObject("List", view->transform());
        content = list->AddComponent<RectTransform>();
        // Anchors and pivot sit on the view's top edge, so the list grows downward and
        // anchoredPosition.y is the distance scrolled: 0 at the top, larger further down.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
        list->AddComponent<ContentSizeFitter>();
        scroll->content = list;
        for (int i = 0; i < 12; ++i) {
            GameObject* entry = world.CreateGameObject("Entry" + std::to_string(i), list->transform());
            entry->AddComponent<RectTransform>()->sizeDelta = {300, 100};
            entry->AddComponent<Image>();
            auto* b = entry->AddComponent<Button>();
            b->firstSelected = i == 0;
            EventCall c;
            c.target = clicks->gameObject();
            // Component and operation are given by name, so these strings must match the ones used
            // in RegisterComponent and Bind.
            c.component = "Clicks";
            c.operation = "OnClick";
            c.argument = Value::ObjectRef(entry->GetInstanceID());
            b->onClick.calls.push_back(c);
            entries.push_back(b);
        }
        world.render = [this] { ui.Update(world, screen); };
        Frame();
    }
    void TearDown() override { Input::Reset(); }

    void Frame() { world.Frame(1.0 / 60); }
    // Press and release get a frame each, so one call is one whole keystroke and repeated calls
    // are separate presses.
    void Key(KeyCode k) {
        Input::QueueKey(k, true);
        Frame();
        Input::QueueKey(k, false);
        Frame();
    }
    // Compares top and bottom edges only; the 0.01 slack absorbs float rounding when an entry sits
    // flush with the edge of the view.
    bool Inside(const Button* b) const {
        const Rect view = ui.RectOf(scroll->gameObject()), r = ui.RectOf(b->gameObject());
        return r.y >= view.y - 0.01f && r.y + r.height <= view.y + view.height + 0.01f;
    }

    glm::vec2 screen{1280, 720};
    // Must stay above world, which is constructed from it; members are initialised in the order
    // they are declared.
    ClassDB classes;
    World world{classes};
    UiSystem ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Clicks* clicks = nullptr;
    std::vector<Button*> entries;
};

TEST_F(ScrollList, ArrowsReachEveryEntryAndTheViewKeepsTheSelectedOneInside) {
    Frame(); // the first entry, marked for it, is lit as the list appears
    ASSERT_EQ(ui.selected(), entries[0]);
    for (int i = 1; i < 12; ++i) {
        Key(KeyCode::Down);
        ASSERT_EQ(ui.selected(), entries[static_cast<size_t>(i)]) << "entry " << i << " is out of sight but reachable";
        EXPECT_TRUE(Inside(entries[static_cast<size_t>(i)])) << i;
    }
    // Twelve entries of 100 and eleven gaps of 10 make 1310; less the 300 the view shows, the
    // furthest scroll is 1010.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1310 - 300); // at the end of the list
    Key(KeyCode::Return);
    EXPECT_EQ(clicks->heard, (std::vector<std::string>{"Entry11"}));
    // Eleven presses, from entry 11 back to entry 0.
    for (int i = 10; i >= 0; --i) Key(KeyCode::Up);
    EXPECT_EQ(ui.selected(), entries[0]);
    EXPECT_TRUE(Inside(entries[0]));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollList, TheWheelScrollsWithoutMovingTheViewBackToTheSelection) {
    Frame();
    Input::QueuePointerMove(ui.RectOf(entries[1]->gameObject()).center());
    Input::QueueScroll({0, -3});
    Frame();
    // The extra frame has no input of its own: a view that snapped back to the selected entry
    // would show it here.
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3 * scroll->scrollSensitivity);
    // The pointer rests on entry 1, yet hovering and scrolling leave the selection on entry 0.
    EXPECT_EQ(ui.selected(), entries[0]);
}

TEST_F(ScrollList, ADragThatStartsOnAnEntryScrollsAndATapStillPresses) {
    const glm::vec2 start = ui.RectOf(entries[1]->gameObject()).center();
    Input::QueuePointerButton(0, true, start);
    Frame();
    EXPECT_TRUE(entries[1]->pressed());
    // Eight moves of 20 units, a frame apart, add up to 160, the point where the pointer is then
    // released.
    for (int step = 1; step <= 8; ++step) {
        Input::QueuePointerMove(start + glm::vec2(0, 20.0f * static_cast<float>(step)));
        Frame();
    }
    // Checked before the release: the entry has to let go of the press while the finger is still
    // down.
    EXPECT_FALSE(entries[1]->pressed());
    Input::QueuePointerButton(0, false, start + glm::vec2(0, 160));
    Frame();
    EXPECT_TRUE(clicks->heard.empty()) << "a drag is no press";
    // A lower bound, not the full 160 of the drag. It also puts the middle of entry 3, 380 below
    // the top of the list, within the 300-high view for the tap that follows.
    EXPECT_GT(content->anchoredPosition.y, 100);

    // A tap that wobbles a little is still a press.
    const glm::vec2 at = ui.RectOf(entries[3]->gameObject()).center();
    Input::QueuePointerButton(0, true, at);
    Frame();
    // An offset of (3, 4) is 5 units long, against 160 for the drag above.
    Input::QueuePointerMove(at + glm::vec2(3, 4));
    Frame();
    Input::QueuePointerButton(0, false, at + glm::vec2(3, 4));
    Frame();
    EXPECT_EQ(clicks->heard, (std::vector<std::string>{"Entry3"}));
}

} // namespace
} // namespace vq
