#pragma once
// The interface at run time: lays out every interface tree of the world for the screen, turns
// pointer, touch, keyboard and gamepad input into presses, releases, clicks, drags and scrolls on
// the widgets, and lists what to draw, back to front.
//
// Each root object that holds interface parts (a Canvas, a RectTransform, a Text or an Image) is an
// interface tree; trees draw in the order of their canvas's sorting order, then of creation, so a
// panel made later lies on top. The pointer reaches the topmost raycast target under it. A tree
// whose root canvas is switched off is left out: not drawn, not pressed, not selected.
//
// Keyboard and gamepad: Tab, the arrow keys, the d-pad and the left stick move the selection among
// the buttons, toggles and sliders of the topmost tree that has any, starting at a button marked
// firstSelected (else the top-left one); Return, Space or the gamepad's south button press the
// selected one (release on key up), left and right move a selected slider. A button marked
// selectWhenShown takes the selection each time it appears. Widgets scrolled out of a scroll view
// can be selected too, and a view scrolls to show the widget the keys or the pad select. On a tree whose canvas turns
// arrowNavigation off (a driving HUD) only Tab moves the selection. Nothing under a modal tree
// (a full-screen break) can be selected.
//
// A pointer that goes down on a button inside a scroll view and then moves further than a tap
// drags the view instead: the button lets go without a click.
//
// On-screen pads (pressUnderHeldPointer) follow a held pointer: a finger or the mouse button held
// where a pad appears, or sliding onto it, presses it; sliding off releases it.
//
// A world knows the interface that takes its pointer input (UiSystem::Of), so that its components
// can tell a pointer on the interface from one on the 3D view behind it.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class World;
class FontAtlas;

/// One rectangle to draw: a shape (solid, rounded, circle, ring; filled partly), a glyph, a
/// procedural icon centred in the rectangle, or the picture of a prefab letterboxed inside it.
struct UiQuad {
    enum class Kind { Shape, Glyph, Star, Play, Back, Pause, Close, Picture };
    Kind kind = Kind::Shape;
    Rect rect;
    glm::vec4 color{1, 1, 1, 1};
    glm::vec4 uv{0, 0, 0, 0}; // glyphs: atlas u0, v0, u1, v1
    float radius = 0;         // corner radius, pixels
    float ring = 0;           // >0: only an outline this thick
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};
    std::string picture; // Picture: the prefab's asset path
};

class UiSystem {
public:
    struct Element {
        Handle<GameObject> object;
        Rect rect;
        Rect clip;
        float scale = 1;
        int tree = 0;
        int scroller = -1; // the element of the innermost scroll view holding it, or -1
    };

    /// Lays every tree out for a screen of `screen` pixels.
    void Layout(World& world, glm::vec2 screen);
    /// Takes this frame's input to the widgets (after Layout).
    void ProcessInput(World& world);
    /// The interface that last took `world`'s input (the game view's), or nullptr while none has,
    /// as in a headless run. Its HitTest tells whether a pointer lands on the interface; it
    /// answers from its last layout, the previous frame's when asked during a frame.
    static const UiSystem* Of(const World& world);

    UiSystem() = default;
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Both, as the frame loop calls them.
    void Update(World& world, glm::vec2 screen) {
        Layout(world, screen);
        ProcessInput(world);
    }
    /// What to draw from the last layout, back to front.
    void BuildDrawList(std::vector<UiQuad>& out) const;

    const std::vector<Element>& elements() const { return placed; }
    /// The topmost raycast target at `point`, or nullptr.
    GameObject* HitTest(glm::vec2 point) const;
    /// The rectangle of `object` in the last layout (empty when not laid out).
    Rect RectOf(const GameObject* object) const;

    /// The keyboard and gamepad selection.
    Component* selected() const { return selection.Get(); }
    void Select(Component* widget);

    FontAtlas* font = nullptr; // defaults to FontAtlas::Default() when drawing text
    float dragThreshold = 16;  // canvas units a pointer moves on a button in a list before it scrolls
    float scrollMargin = 24;   // canvas units kept between a selected widget and its view's edge

private:
    struct Target {
        Handle<Button> button;
        Handle<Toggle> toggle;
        Handle<Slider> slider;
        Handle<ScrollRect> scroll;
    };
    struct PointerState {
        Target target;
        glm::vec2 last{0, 0};
        glm::vec2 down{0, 0};
        bool dragging = false; // moved far enough in a scroll view to scroll it, not to press
    };
    void Visit(GameObject* object, const Rect& parentRect, const Rect* assigned, Rect clip, float scale, int tree,
               int scroller);
    glm::vec2 PreferredSize(GameObject* object, float scale);
    Target TargetAt(glm::vec2 point) const;
    void PointerDown(long id, glm::vec2 p);
    void PointerHeld(long id, glm::vec2 p);
    void PointerUp(long id, glm::vec2 p);
    void Navigate(glm::vec2 direction, int tabStep);
    /// The keyboard and gamepad part of ProcessInput: selection moves and submit keys.
    void KeyboardAndGamepad();
    /// Moves the selection to a selectWhenShown button that was not among last frame's options.
    void SelectShown(const std::vector<Component*>& options);
    std::vector<Component*> Selectables() const;
    /// Whether the tree of the selectable widgets on top lets the arrows move the selection.
    bool TopTakesArrows(const std::vector<Component*>& options) const;
    /// Scrolls the views that hold `widget` until it lies inside them.
    void ScrollIntoView(const Component* widget);
    /// Whether an element is seen, or lies in a scroll view that is seen (reachable by scrolling).
    bool Reachable(const Element& e) const;
    void SetSliderFrom(Slider& slider, glm::vec2 p) const;
    FontAtlas* Font() const;

    struct Slot; // where a world keeps the interface that takes its input
    std::shared_ptr<Slot> inputOf;
    std::vector<Element> placed;
    std::vector<bool> treeArrows; // per tree of the last layout: its canvas's arrowNavigation
    int modalTree = -1;           // the topmost modal tree of the last layout, or -1
    std::vector<Handle<Component>> lastOptions;
    std::map<long, PointerState> pointers;
    Handle<Component> selection;
    Handle<Button> submitPressed;
    glm::ivec2 stickLast{0, 0};
};

void RegisterUiSystemTypes(ClassDB& db);

} // namespace vq
