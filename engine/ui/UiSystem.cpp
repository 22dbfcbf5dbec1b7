/*
 * Lays out the interface trees of a world, routes pointer, keyboard and gamepad input to their
 * widgets, and turns the result into quads to draw. Layout rebuilds `placed`, a flat list with
 * parents before children and lower canvases before higher ones; hit tests, selection and drawing
 * all read it, so they work from the last layout. Drawing walks it forwards and hit tests
 * backwards, so what is drawn last is hit first. Scrolling only changes anchored positions, which
 * the next Layout clamps and applies. ProcessInput also records this object in the world, where Of
 * finds it.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <typeinfo>

namespace vq {

namespace {

// Whether the tree holds interface parts; walked by hand, as most roots of a level are scenery.
bool HasInterface(GameObject* go) {
    // One part of these four types anywhere in the tree is enough; a root with nothing but, say, a
    // Button is left out of the layout.
    for (const auto& owned : go->Components()) {
        const std::type_info& type = typeid(*owned);
        if (type == typeid(Canvas) || type == typeid(RectTransform) || type == typeid(Text) || type == typeid(Image))
            return true;
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (HasInterface(t->GetChild(i)->gameObject())) return true;
    return false;
}

// A switched-off component counts as missing, so callers need a single null test.
template <class T> T* Enabled(GameObject* go) {
    T* c = go->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Should one object carry several enabled groups, the vertical one wins, then the horizontal. With
// nullptr the children are placed by their own anchors.
LayoutGroup* GroupOf(GameObject* go) {
    if (auto* g = Enabled<VerticalLayoutGroup>(go)) return g;
    if (auto* g = Enabled<HorizontalLayoutGroup>(go)) return g;
    if (auto* g = Enabled<GridLayoutGroup>(go)) return g;
    return nullptr;
}

// Keeps the order of the children, which is the order groups stack them in; inactive ones take up
// no room.
std::vector<GameObject*> ActiveChildren(GameObject* go) {
    std::vector<GameObject*> out;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* c = t->GetChild(i)->gameObject();
        if (c->activeInHierarchy()) out.push_back(c);
    }
    return out;
}

} // namespace

// ---- layout -----------------------------------------------------------------------------------

glm::vec2 UiSystem::PreferredSize(GameObject* go, float scale) {
    // The answer is in canvas units. Each axis is the object's own sizeDelta unless an enabled
    // ContentSizeFitter fits that axis; then it comes from the text, or from the children by way
    // of a recursive call for each.
    RectTransform* rt = go->GetComponent<RectTransform>();
    glm::vec2 own = rt ? rt->sizeDelta : glm::vec2(0);
    LayoutGroup* group = GroupOf(go);
    if (!group) {
        if (Text* text = Enabled<Text>(go); text && Font()) {
            // Without horizontal fit, text wraps at the rectangle's width and the fitted height
            // follows from that. Otherwise 1e9 pixels serves as a width no line reaches.
            const float width = rt && !(Enabled<ContentSizeFitter>(go) && Enabled<ContentSizeFitter>(go)->horizontalFit)
                                    ? rt->sizeDelta.x * scale
                                    : 1e9f;
            const TextLayout l = LayoutText(*Font(), text->text, text->fontSize * scale, Rect{0, 0, width, 1e9f},
                                            TextAnchor::UpperLeft, text->wrap);
            if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(go)) {
                // The text was measured in pixels at the scaled font size, so it is divided back:
                // 300 pixels at scale 1.5 are 200 units.
                if (f->horizontalFit) own.x = l.size.x / scale;
                if (f->verticalFit) own.y = l.size.y / scale;
            }
        }
        return own;
    }
    std::vector<glm::vec2> sizes;
    // Children without a RectTransform are not counted, just as Visit gives them no place in the
    // stack.
    for (GameObject* c : ActiveChildren(go))
        if (c->GetComponent<RectTransform>()) sizes.push_back(PreferredSize(c, scale));
    const glm::vec4 pad = group->padding;
    glm::vec2 need{pad.x + pad.y, pad.z + pad.w};
    // Three children with spacing 10 need two gaps, 20 units. The empty case stands apart because
    // size() - 1 is unsigned and would wrap round to a huge number.
    const float gaps = sizes.empty() ? 0.0f : group->spacing * static_cast<float>(sizes.size() - 1);
    if (dynamic_cast<VerticalLayoutGroup*>(group)) {
        float widest = 0;
        for (glm::vec2 s : sizes) {
            need.y += s.y;
            widest = std::max(widest, s.x);
        }
        // Along the column the heights and gaps add up; across it only the widest child counts.
        need += glm::vec2(widest, gaps);
    } else if (dynamic_cast<HorizontalLayoutGroup*>(group)) {
        float tallest = 0;
        for (glm::vec2 s : sizes) {
            need.x += s.x;
            tallest = std::max(tallest, s.y);
        }
        need += glm::vec2(gaps, tallest);
    } else {
        // GroupOf returns one of three kinds and two are ruled out by now, which is what makes the
        // static_cast valid.
        auto* grid = static_cast<GridLayoutGroup*>(group);
        // Measured from the present width, not the fitted one, as the fitted width itself depends
        // on the columns.
        const float inner = own.x - pad.x - pad.y;
        // The last column has no gap after it, so one gap is added before dividing: 450 units with
        // cells of 100 and gaps of 10 give 460 / 110, cut down to 4 columns. A width too small for
        // any cell still gets one.
        int columns = grid->columns > 0 ? grid->columns
                                        : std::max(1, static_cast<int>((inner + grid->cellSpacing.x) /
                                                                       (grid->cellSize.x + grid->cellSpacing.x)));
        const int n = static_cast<int>(sizes.size());
        // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
        const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
        // Comes after the row count, which needs the full number. Columns that stay empty ask for
        // no width: 2 children in a grid of 5 need 2 cells.
        columns = std::min(columns, std::max(n, 1));
        need.x += static_cast<float>(columns) * grid->cellSize.x +
                  static_cast<float>(std::max(0, columns - 1)) * grid->cellSpacing.x;
        need.y += static_cast<float>(rows) * grid->cellSize.y +
                  static_cast<float>(std::max(0, rows - 1)) * grid->cellSpacing.y;
    }
    // An axis that is not fitted keeps its sizeDelta, however much room the children need.
    if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(go)) {
        if (f->horizontalFit) own.x = need.x;
        if (f->verticalFit) own.y = need.y;
    }
    return own;
}

// What the world holds so that Of can find the interface. The pointer does not own it; the
// UiSystem clears it on leaving.
struct UiSystem::Slot {
    const UiSystem* ui = nullptr;
};

// Gives nullptr until a UiSystem has processed input for this world, and again once the one
// recorded there is destroyed or moves to another world.
const UiSystem* UiSystem::Of(const World& world) {
    const auto slot = world.Subsystem<Slot>();
    return slot ? slot->ui : nullptr;
}

// Another UiSystem may have taken over the slot since, so it is cleared only while it still names
// this one.
UiSystem::~UiSystem() {
    if (inputOf && inputOf->ui == this) inputOf->ui = nullptr;
}

// Starts afresh each time: picks the roots that hold interface parts, sorts them by canvas order
// and places each tree. A tree's number is its position after sorting, and treeArrows, modalTree
// and Element::tree all use that number.
void UiSystem::Layout(World& world, glm::vec2 screen) {
    placed.clear();
    treeArrows.clear();
    modalTree = -1;
    struct Tree {
        GameObject* root;
        int order;
        size_t index;
    };
    std::vector<Tree> trees;
    const auto roots = world.RootObjects();
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject* r = roots[i];
        if (!r->activeInHierarchy() || !HasInterface(r)) continue;
        // A switched-off canvas hides its tree (nothing drawn, pressed or selected) while the
        // tree's components keep running.
        if (const Canvas* off = r->GetComponent<Canvas>(); off && !off->enabled()) continue;
        const Canvas* canvas = Enabled<Canvas>(r);
        trees.push_back({r, canvas ? canvas->sortingOrder : 0, i});
    }
    // Stable, so canvases of equal order keep the order of the world's roots, the later one on
    // top.
    std::stable_sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.order < b.order; });
    const Rect whole{0, 0, screen.x, screen.y};
    for (size_t t = 0; t < trees.size(); ++t) {
        const Canvas* canvas = Enabled<Canvas>(trees[t].root);
        // Exactly one entry per tree, since TopTakesArrows looks it up by tree number. Roots
        // without a canvas take the arrows.
        treeArrows.push_back(!canvas || canvas->arrowNavigation);
        // Trees run from bottom to top, so the highest modal canvas is the one that remains.
        if (canvas && canvas->modal) modalTree = static_cast<int>(t);
        const float scale = canvas ? canvas->ScaleFor(screen) : Canvas::DefaultScale(screen);
        // A canvas covers the screen; a bare root with a rectangle is placed on the screen.
        const Rect assigned = whole;
        Visit(trees[t].root, whole, canvas ? &assigned : nullptr, whole, scale, static_cast<int>(t), -1);
    }
}

// Places one object, then everything below it. An `assigned` rectangle, from a group or for a
// canvas, is taken as it is: anchors, fitter and the widget's own scale are passed over. Otherwise
// a RectTransform is resolved inside the parent, and an object without one takes the parent's
// rectangle. `scroller` is the index in `placed` of the nearest scroll view above, or -1.
void UiSystem::Visit(GameObject* go, const Rect& parentRect, const Rect* assigned, Rect clip, float scale, int tree,
                     int scroller) {
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    Rect rect = parentRect;
    if (assigned) {
        rect = *assigned;
    } else if (rt) {
        // The fitted size is written into the component itself, and must be there before
        // ResolveRect reads it.
        if (Enabled<ContentSizeFitter>(go)) rt->sizeDelta = PreferredSize(go, scale);
        rect = ResolveRect(parentRect, *rt, scale);
        // A widget's own scale (a pop-up, a pulse) shrinks or grows it and all below it about
        // its pivot; at no size at all it is neither drawn nor pressed.
        if (const glm::vec3 own = go->transform()->localScale; own.x != 1 || own.y != 1) {
            if (own.x <= 1e-4f || own.y <= 1e-4f) {
                // Leaves an empty rectangle at the pivot for readers of rt->rect. Returning before
                // the push below keeps the whole subtree out of `placed`.
                rt->rect = Rect{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y, 0, 0};
                return;
            }
            const glm::vec2 at{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
            // Each edge moves towards the pivot: x 100, width 200 and pivot 0.5 put the pivot at
            // 200, so a scale of 0.5 gives x 150 and width 100.
            rect = Rect{at.x - (at.x - rect.x) * own.x, at.y - (at.y - rect.y) * own.y, rect.width * own.x,
                        rect.height * own.y};
            // Canvas units below this object have a single scale, which follows the horizontal
            // factor; the vertical one changes only the rectangle.
            scale *= own.x;
        }
    }
    if (rt) rt->rect = rect;
    // Taken before the push, so it is this element's own index. A scroller's index is therefore
    // lower than those of the elements inside it, which is what lets Reachable and ScrollIntoView
    // come to an end.
    const int self = static_cast<int>(placed.size());
    placed.push_back({go, rect, clip, scale, tree, scroller});

    Rect childClip = clip;
    int childScroller = scroller;
    if (ScrollRect* scroll = Enabled<ScrollRect>(go)) {
        // Only the children get the narrower clip; the view itself keeps the one it was given.
        // Nested views narrow it further each time.
        childClip = clip.Intersect(rect);
        childScroller = self;
        if (GameObject* content = scroll->content.Get()) {
            if (RectTransform* crt = content->GetComponent<RectTransform>()) {
                // Keep the content covering the view: no scrolling past either end.
                if (Enabled<ContentSizeFitter>(content)) crt->sizeDelta = PreferredSize(content, scale);
                // Resolved with no offset, as only the content's size in pixels is wanted here.
                const Rect c =
                    ResolveRect(rect, crt->anchorMin, crt->anchorMax, crt->pivot, {0, 0}, crt->sizeDelta, scale);
                // Spare length in canvas units: content 900 pixels high in a view of 600 at scale
                // 1.5 leaves 200. The limits below suit content that hangs from the view's top
                // left: a positive y lifts the lower part into view, a negative x brings in the
                // right. Clamping comes before the children are visited, so it already counts in
                // this pass.
                const float spareY = std::max(0.0f, (c.height - rect.height) / scale);
                const float spareX = std::max(0.0f, (c.width - rect.width) / scale);
                crt->anchoredPosition.y = std::clamp(crt->anchoredPosition.y, 0.0f, spareY);
                crt->anchoredPosition.x = std::clamp(crt->anchoredPosition.x, -spareX, 0.0f);
            }
        }
    }

    const auto children = ActiveChildren(go);
    LayoutGroup* group = GroupOf(go);
    if (!group) {
        for (GameObject* c : children) Visit(c, rect, nullptr, childClip, scale, tree, childScroller);
        return;
    }
    const glm::vec4 pad = group->padding * scale;
    // y grows upwards, so the bottom padding (w) moves the corner, while the top padding (z) only
    // takes away height.
    const Rect inner{rect.x + pad.x, rect.y + pad.w, rect.width - pad.x - pad.y, rect.height - pad.z - pad.w};
    // Relies on TextAnchor listing three rows of three, from the top left: LowerCenter is 7, so
    // column 1 and row 2. Reordering the enum would break it.
    const int column = static_cast<int>(group->childAlignment) % 3;
    const int row = static_cast<int>(group->childAlignment) / 3;
    // A vertical group uses alignX and a horizontal one alignY. Along the stack, children start at
    // the top or left whatever the alignment, and a grid uses neither.
    auto alignX = [&](float w) {
        return column == 0 ? inner.x : column == 1 ? inner.x + (inner.width - w) / 2 : inner.x + inner.width - w;
    };
    auto alignY = [&](float h) {
        return row == 0 ? inner.y + inner.height - h : row == 1 ? inner.y + (inner.height - h) / 2 : inner.y;
    };
    float cursorY = inner.y + inner.height;
    float cursorX = inner.x;
    int index = 0;
    auto* grid = dynamic_cast<GridLayoutGroup*>(group);
    int columns = 1;
    if (grid) {
        // The same sum as in PreferredSize, here in pixels. The two must agree, or a fitted grid
        // is sized for a different number of rows than it gets.
        columns = grid->columns > 0 ? grid->columns
                                    : std::max(1, static_cast<int>((inner.width + grid->cellSpacing.x * scale) /
                                                                   ((grid->cellSize.x + grid->cellSpacing.x) * scale)));
    }
    for (GameObject* c : children) {
        // Takes the group's whole rectangle, and moves neither the index nor the cursors.
        if (!c->GetComponent<RectTransform>()) {
            Visit(c, rect, nullptr, childClip, scale, tree, childScroller);
            continue;
        }
        const glm::vec2 size = PreferredSize(c, scale) * scale;
        Rect r;
        if (grid) {
            const glm::vec2 cell = grid->cellSize * scale;
            const glm::vec2 gap = grid->cellSpacing * scale;
            const int cx = index % columns, cy = index / columns;
            // The bottom edge of row cy lies cy + 1 cells and cy gaps below the top. With cells of
            // 100, gaps of 10 and 3 columns, index 4 is column 1, row 1: 110 from the left, its
            // bottom edge 210 below the top.
            r = {inner.x + static_cast<float>(cx) * (cell.x + gap.x),
                 inner.y + inner.height - static_cast<float>(cy + 1) * cell.y - static_cast<float>(cy) * gap.y, cell.x,
                 cell.y};
        } else if (dynamic_cast<VerticalLayoutGroup*>(group)) {
            // A rectangle's y is its bottom edge, so the cursor drops by the height before placing
            // and by the spacing after.
            cursorY -= size.y;
            r = {alignX(size.x), cursorY, size.x, size.y};
            cursorY -= group->spacing * scale;
        } else {
            r = {cursorX, alignY(size.y), size.x, size.y};
            cursorX += size.x + group->spacing * scale;
        }
        ++index;
        // Being assigned, the rectangle overrides the child's anchors and anchored position.
        Visit(c, rect, &r, childClip, scale, tree, childScroller);
    }
}

// Searches the last layout from the start. An object that is not in it gives a rectangle of zeros.
Rect UiSystem::RectOf(const GameObject* object) const {
    for (const Element& e : placed)
        if (e.object.Get() == object) return e.rect;
    return {};
}

GameObject* UiSystem::HitTest(glm::vec2 p) const {
    // From the end, so the topmost element is tried first. Objects may have gone or been switched
    // off since the layout, so that is checked again here.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        GameObject* go = it->object.Get();
        if (!go || !go->activeInHierarchy()) continue;
        if (!it->rect.Contains(p) || !it->clip.Contains(p)) continue;
        const Image* image = Enabled<Image>(go);
        const Text* text = Enabled<Text>(go);
        // Anything else lets the pointer through to what lies beneath. A scroll view counts as a
        // target, so it can be dragged by its empty parts.
        const bool target = (image && image->raycastTarget) || (text && text->raycastTarget) || Enabled<Button>(go) ||
                            Enabled<Toggle>(go) || Enabled<Slider>(go) || Enabled<ScrollRect>(go);
        if (target) return go;
    }
    return nullptr;
}

// Climbs from the object hit through its parents, keeping the first button, toggle or slider on
// the way, so a picture inside a button presses the button. It ends at the nearest scroll view:
// widgets further out do not count.
UiSystem::Target UiSystem::TargetAt(glm::vec2 p) const {
    Target t;
    for (GameObject* go = HitTest(p); go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        if (!t.button && !t.toggle && !t.slider) {
            if (Button* b = Enabled<Button>(go)) t.button = b;
            else if (Toggle* g = Enabled<Toggle>(go)) t.toggle = g;
            else if (Slider* s = Enabled<Slider>(go)) t.slider = s;
        }
        if (ScrollRect* s = Enabled<ScrollRect>(go)) {
            t.scroll = s;
            break;
        }
    }
    return t;
}

// ---- input ------------------------------------------------------------------------------------

void UiSystem::SetSliderFrom(Slider& slider, glm::vec2 p) const {
    const Rect r = RectOf(slider.gameObject());
    // Also covers a slider missing from the last layout, whose rectangle is all zeros, and avoids
    // dividing by zero.
    if (r.width <= 0) return;
    // Only the horizontal position matters. With the slider at x 100, width 200 and range 0 to 10,
    // a pointer at 150 gives 0.25 and so 2.5.
    const float t = std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f);
    slider.SetValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

void UiSystem::PointerDown(long id, glm::vec2 p) {
    PointerState s;
    // The target found here stays with the pointer until it is lifted; PointerHeld changes only
    // its button.
    s.target = TargetAt(p);
    s.last = p;
    s.down = p;
    if (Button* b = s.target.button.Get()) b->Press();
    if (Slider* sl = s.target.slider.Get()) SetSliderFrom(*sl, p);
    pointers[id] = s;
}

void UiSystem::PointerHeld(long id, glm::vec2 p) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    PointerState& s = it->second;
    Button* held = s.target.button.Get();
    // Comes first because it clears the button: the scrolling at the end then already runs in this
    // same call.
    if (held && !held->pressUnderHeldPointer && s.target.scroll && !s.dragging) {
        // A finger that travels on a button of a list means to scroll the list.
        float scale = 1;
        for (const Element& e : placed)
            if (e.object.Get() == s.target.scroll.Get()->gameObject()) scale = e.scale;
        // Measured from where the pointer went down, not from the last position, so slow travel
        // adds up. The threshold is in canvas units, hence the scale.
        if (glm::length(p - s.down) > dragThreshold * scale) {
            held->Release(false);
            s.target.button.Reset();
            s.dragging = true;
            held = nullptr;
        }
    }
    // An ordinary button that is held keeps the pointer to itself. Only a pad, or a press on no
    // widget at all, looks again at what is underneath.
    if (!s.target.toggle && !s.target.slider && (!held || held->pressUnderHeldPointer)) {
        // Pads follow the pointer: off one, onto the next, or onto one that has just appeared.
        Button* under = TargetAt(p).button.Get();
        // Sliding onto an ordinary button does not press it.
        if (under && !under->pressUnderHeldPointer) under = nullptr;
        if (under != held) {
            if (held) held->Release(false);
            s.target.button = under;
            // The old pad was released above before the new one is pressed, so one pointer does
            // not hold both.
            if (under) under->Press();
        } else if (held && !held->pressed()) {
            // The pointer has stayed on the pad but its press was lost, so it is pressed again.
            held->Press();
        }
    }
    // A slider inside a list takes the drag for itself and the list stays still. A held button or
    // toggle also keeps the list from moving.
    if (Slider* sl = s.target.slider.Get()) SetSliderFrom(*sl, p);
    else if (ScrollRect* sc = s.target.scroll.Get(); sc && !s.target.button && !s.target.toggle) {
        float scale = 1;
        for (const Element& e : placed)
            if (e.object.Get() == sc->gameObject()) scale = e.scale;
        // Only the travel since the last call, turned into canvas units: 30 pixels at scale 1.5
        // scroll by 20.
        sc->ScrollBy((p - s.last) / scale);
    }
    s.last = p;
}

void UiSystem::PointerUp(long id, glm::vec2 p) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Copied and erased before any widget is told, so a listener that changes `pointers` cannot
    // pull this state away.
    const PointerState s = it->second;
    pointers.erase(it);
    const Target now = TargetAt(p);
    // The button learns whether the pointer was lifted on it or elsewhere. A toggle likewise
    // switches only when pressed and lifted on the same one.
    if (Button* b = s.target.button.Get()) b->Release(now.button.Get() == b);
    if (Toggle* g = s.target.toggle.Get(); g && now.toggle.Get() == g && g->interactable && g->isActiveAndEnabled())
        g->SetIsOn(!g->isOn);
}

// Collects what the keys can select, in layout order and from one tree only: the topmost that has
// a usable widget. Lower trees get their turn when the higher ones have none, but not below a
// modal canvas.
std::vector<Component*> UiSystem::Selectables() const {
    std::vector<std::pair<Component*, int>> all;
    int top = -1;
    for (const Element& e : placed) {
        GameObject* go = e.object.Get();
        if (!go || !go->activeInHierarchy()) continue;
        Component* c = nullptr;
        if (Button* b = Enabled<Button>(go); b && b->interactable) c = b;
        else if (Toggle* t = Enabled<Toggle>(go); t && t->interactable) c = t;
        else if (Slider* s = Enabled<Slider>(go)) c = s;
        // Without a modal canvas modalTree is -1, and this lets every tree through.
        if (!c || e.tree < modalTree || e.rect.width <= 0 || e.rect.height <= 0) continue;
        if (!Reachable(e)) continue;
        all.emplace_back(c, e.tree);
        top = std::max(top, e.tree);
    }
    std::vector<Component*> out;
    // The top tree is known only after the loop above, hence the second pass.
    for (auto [c, tree] : all)
        if (tree == top) out.push_back(c);
    return out;
}

// The options all come from one tree, so the first speaks for the rest. With no options, or an
// unknown tree, the arrows stay on.
bool UiSystem::TopTakesArrows(const std::vector<Component*>& options) const {
    if (options.empty()) return true;
    for (const Element& e : placed)
        if (e.object.Get() == options.front()->gameObject())
            return static_cast<size_t>(e.tree) >= treeArrows.size() || treeArrows[static_cast<size_t>(e.tree)];
    return true;
}

// A widget scrolled out of sight still counts if its scroll view can be reached, as ScrollIntoView
// can bring it back. Without a view around it, being clipped away is final.
bool UiSystem::Reachable(const Element& e) const {
    const Rect seen = e.clip.Intersect(e.rect);
    if (seen.width > 0 && seen.height > 0) return true;
    if (e.scroller < 0 || static_cast<size_t>(e.scroller) >= placed.size()) return false;
    return Reachable(placed[static_cast<size_t>(e.scroller)]);
}

// Goes outwards from the nearest scroll view, shifting each content only as far as needed. The
// widget's rectangle is moved along in `target`, so the next view out starts from where the widget
// will be.
void UiSystem::ScrollIntoView(const Component* widget) {
    if (!widget) return;
    const Element* at = nullptr;
    for (const Element& e : placed)
        if (e.object.Get() == widget->gameObject()) at = &e;
    if (!at) return;
    Rect target = at->rect;
    for (int v = at->scroller; v >= 0 && static_cast<size_t>(v) < placed.size();) {
        const Element& view = placed[static_cast<size_t>(v)];
        GameObject* viewObject = view.object.Get();
        ScrollRect* scroll = viewObject ? Enabled<ScrollRect>(viewObject) : nullptr;
        GameObject* content = scroll ? scroll->content.Get() : nullptr;
        RectTransform* crt = content ? content->GetComponent<RectTransform>() : nullptr;
        if (crt) {
            // A little room around it, but never more than the view has to spare.
            const float s = view.scale;
            // In a view 400 high, a widget of 380 leaves at most 10 on each side; one larger than
            // the view gets no margin.
            const float marginY = std::clamp((view.rect.height - target.height) / 2, 0.0f, scrollMargin * s);
            const float marginX = std::clamp((view.rect.width - target.width) / 2, 0.0f, scrollMargin * s);
            glm::vec2 move{0, 0}; // screen pixels the content moves by
            if (scroll->vertical) {
                if (target.y + target.height > view.rect.y + view.rect.height - marginY)
                    move.y = (view.rect.y + view.rect.height - marginY) - (target.y + target.height);
                else if (target.y < view.rect.y + marginY) move.y = view.rect.y + marginY - target.y;
            }
            if (scroll->horizontal) {
                if (target.x < view.rect.x + marginX) move.x = view.rect.x + marginX - target.x;
                else if (target.x + target.width > view.rect.x + view.rect.width - marginX)
                    move.x = (view.rect.x + view.rect.width - marginX) - (target.x + target.width);
            }
            // The layout keeps the content within reach on its next pass.
            crt->anchoredPosition += move / s;
            target.x += move.x;
            target.y += move.y;
        }
        // Goes on to the view around this one even when this one had no content to move.
        v = view.scroller;
    }
}

// Not checked here: KeyboardAndGamepad drops a selection that is not among its options.
void UiSystem::Select(Component* widget) { selection = widget; }

// A button marked selectWhenShown takes the selection only when it was not among the last call's
// options, so the player can move away from it afterwards. If several appear together, the last
// one gets it.
void UiSystem::SelectShown(const std::vector<Component*>& options) {
    auto seenBefore = [&](const Component* c) {
        return std::any_of(lastOptions.begin(), lastOptions.end(),
                           [c](const Handle<Component>& h) { return h.Get() == c; });
    };
    for (Component* c : options)
        if (auto* b = dynamic_cast<Button*>(c); b && b->selectWhenShown && !seenBefore(c)) selection = b;
    lastOptions.assign(options.begin(), options.end());
}

/// The button among `options` marked as where the selection starts, or nullptr.
static Button* MarkedFirst(const std::vector<Component*>& options) {
    for (Component* c : options)
        if (auto* b = dynamic_cast<Button*>(c); b && b->firstSelected) return b;
    return nullptr;
}

// Moves the selection by `tabStep` through the layout order, or else towards `dir`. When the
// current selection is not among the options, the call only picks a starting point, which is why
// submit calls it with zeros.
void UiSystem::Navigate(glm::vec2 dir, int tabStep) {
    const auto options = Selectables();
    if (options.empty()) return;
    Component* current = selection.Get();
    auto at = std::find(options.begin(), options.end(), current);
    if (at == options.end()) {
        // Nothing selected yet: start at the one marked for it, else at the top-left one.
        if (Button* marked = MarkedFirst(options)) {
            selection = marked;
            return;
        }
        Component* first = *std::min_element(options.begin(), options.end(), [&](Component* a, Component* b) {
            const glm::vec2 pa = RectOf(a->gameObject()).center(), pb = RectOf(b->gameObject()).center();
            // Highest first, then leftmost. Rounding puts nearly level widgets in one row: centres
            // at (300, 500.2) and (100, 499.9) both round to 500, so the one at x 100 wins.
            return std::make_pair(-std::round(pa.y), pa.x) < std::make_pair(-std::round(pb.y), pb.x);
        });
        selection = first;
        return;
    }
    if (tabStep != 0) {
        const long n = static_cast<long>(options.size());
        // Adding n keeps the remainder from going negative: one step back from index 0 of 4 gives
        // (0 - 1 + 4) % 4 = 3.
        const long i = ((at - options.begin()) + tabStep + n) % n;
        selection = options[static_cast<size_t>(i)];
        return;
    }
    const glm::vec2 from = RectOf(current->gameObject()).center();
    Component* best = nullptr;
    float bestScore = 1e30f;
    for (Component* c : options) {
        if (c == current) continue;
        const glm::vec2 d = RectOf(c->gameObject()).center() - from;
        const float along = glm::dot(d, dir);
        // Leaves out what lies behind or level with the current widget.
        if (along <= 0.5f) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Distance to the side counts double: a widget 100 straight ahead scores 100 and beats one
        // 60 ahead and 30 aside, which scores 120.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    // With nothing in that direction the selection stays; unlike Tab, arrows do not wrap round.
    if (best) selection = best;
}

void UiSystem::ProcessInput(World& world) {
    // The world keeps the slot; this interface holds it too, to leave it when it goes first.
    std::shared_ptr<Slot> slot = world.Subsystem<Slot>();
    if (!slot) {
        slot = std::make_shared<Slot>();
        world.SetSubsystem(slot);
    }
    // Coming from another world: its slot must no longer lead here.
    if (inputOf && inputOf != slot && inputOf->ui == this) inputOf->ui = nullptr;
    slot->ui = this;
    inputOf = std::move(slot);
    // Pointer: the mouse is pointer -1, touches go by finger.
    const glm::vec2 mouse = Input::mousePosition();
    // Down, held, up, in this order, so a press and release reported in one call still find the
    // pointer's state.
    if (Input::GetMouseButtonDown(0)) PointerDown(-1, mouse);
    if (Input::GetMouseButton(0)) PointerHeld(-1, mouse);
    if (Input::GetMouseButtonUp(0)) PointerUp(-1, mouse);
    for (const Input::Touch& t : Input::touches()) {
        if (t.phase == Input::TouchPhase::Began) PointerDown(t.fingerId, t.position);
        else if (t.phase == Input::TouchPhase::Ended || t.phase == Input::TouchPhase::Canceled)
            PointerUp(t.fingerId, t.position);
        else PointerHeld(t.fingerId, t.position);
    }
    // Works on the view under the mouse, pressed or not. The sign is turned round: a wheel step of
    // 1 at sensitivity 40 moves the content 40 units down, back towards its start.
    if (const glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0)) {
        if (ScrollRect* sc = TargetAt(mouse).scroll.Get())
            sc->ScrollBy(glm::vec2(-wheel.x, -wheel.y) * sc->scrollSensitivity);
    }

    KeyboardAndGamepad();
}

void UiSystem::KeyboardAndGamepad() {
    using Input::GamepadButton;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    glm::ivec2 stick{0, 0};
    const float sx = Input::GetGamepadAxis(Input::GamepadAxis::LeftX),
                sy = Input::GetGamepadAxis(Input::GamepadAxis::LeftY);
    if (std::abs(sx) > 0.6f) stick.x = sx > 0 ? 1 : -1;
    if (std::abs(sy) > 0.6f) stick.y = sy > 0 ? 1 : -1;
    // The stick acts like a key: it counts once when it passes 0.6 in a new direction, and holding
    // it there does not repeat.
    const bool stickMoved = stick != stickLast && stick != glm::ivec2(0);
    stickLast = stick;

    const Component* before = selection.Get();
    const auto options = Selectables();
    const bool arrows = TopTakesArrows(options);
    // Must come before the arrow keys are handled, so that a move starts from a button that has
    // just appeared.
    SelectShown(options);

    glm::vec2 dir{0, 0};
    if (Input::GetKeyDown(KeyCode::Up) || Input::GetGamepadButtonDown(GamepadButton::DpadUp)) dir = {0, 1};
    if (Input::GetKeyDown(KeyCode::Down) || Input::GetGamepadButtonDown(GamepadButton::DpadDown)) dir = {0, -1};
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetGamepadButtonDown(GamepadButton::DpadLeft)) dir = {-1, 0};
    if (Input::GetKeyDown(KeyCode::Right) || Input::GetGamepadButtonDown(GamepadButton::DpadRight)) dir = {1, 0};
    // The stick overrides keys pressed in the same call, and of several keys the last one tested
    // wins.
    if (stickMoved) dir = glm::vec2(stick.x, stick.y);
    // A canvas can refuse the arrows and the stick; Tab still works.
    if (!arrows) dir = {0, 0};
    const int tab = Input::GetKeyDown(KeyCode::Tab) ? (shift ? -1 : 1) : 0;

    // Drops a widget that has gone, been switched off or been covered by a higher tree, so the
    // keys below cannot act on it.
    if (std::find(options.begin(), options.end(), selection.Get()) == options.end()) selection.Reset();
    // With keys or a pad at hand, a panel that names its first button shows it lit as it appears,
    // so that Return presses what the player sees lit rather than lighting it first.
    if (!selection && arrows && Input::KeyHintsShown())
        if (Button* marked = MarkedFirst(options)) selection = marked;
    Slider* slider = dynamic_cast<Slider*>(selection.Get());
    // Left and right change a slider by a tenth of its range, 0.1 for 0 to 1; up and down leave it
    // for another widget.
    if (slider && dir.y == 0 && dir.x != 0) {
        slider->SetValue(slider->value + dir.x * (slider->maxValue - slider->minValue) / 10);
    } else if (dir != glm::vec2(0) || tab != 0) {
        Navigate(dir, tab);
    }

    const bool submitDown = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                            Input::GetGamepadButtonDown(GamepadButton::South);
    const bool submitUp = Input::GetKeyUp(KeyCode::Return) || Input::GetKeyUp(KeyCode::Space) ||
                          Input::GetGamepadButtonUp(GamepadButton::South);
    if (submitDown) {
        if (!selection) {
            // The first press only picks a starting widget; the next one activates it.
            if (arrows) Navigate({0, 0}, 0);
        } else if (Button* b = dynamic_cast<Button*>(selection.Get())) {
            b->Press();
            // Remembered apart from the selection, so that lifting the key releases this same
            // button even if the selection has moved on.
            submitPressed = b;
        } else if (Toggle* t = dynamic_cast<Toggle*>(selection.Get())) {
            t->SetIsOn(!t->isOn);
        }
    }
    if (submitUp) {
        if (Button* b = submitPressed.Get()) b->Release(true);
        submitPressed.Reset();
    }
    // Only on a change: otherwise each call would pull a list the player is scrolling back to the
    // selected widget.
    if (selection.Get() != before) ScrollIntoView(selection.Get());
}

// ---- drawing ----------------------------------------------------------------------------------

FontAtlas* UiSystem::Font() const { return font ? font : FontAtlas::Default(); }

// Appends quads from back to front, without clearing `out`. Within one element the focus outline
// comes first, then the picture, slider, toggle and text, and each is given the element's clip.
void UiSystem::BuildDrawList(std::vector<UiQuad>& out) const {
    const Component* focus = selection.Get();
    for (const Element& e : placed) {
        GameObject* go = e.object.Get();
        if (!go || !go->activeInHierarchy()) continue;
        const Rect& r = e.rect;
        if (r.width <= 0 || r.height <= 0) continue;
        const float s = e.scale;
        const Button* button = Enabled<Button>(go);
        const Toggle* toggle = Enabled<Toggle>(go);
        const Slider* slider = Enabled<Slider>(go);
        const bool focused = focus && focus->gameObject() == go;

        if (const Image* image = Enabled<Image>(go)) {
            UiQuad q;
            q.rect = r;
            q.clip = e.clip;
            q.color = image->color;
            q.fillMethod = image->fillMethod;
            q.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            const float shortest = std::min(r.width, r.height);
            static const std::pair<const char*, UiQuad::Kind> icons[] = {{"star", UiQuad::Kind::Star},
                                                                         {"play", UiQuad::Kind::Play},
                                                                         {"back", UiQuad::Kind::Back},
                                                                         {"pause", UiQuad::Kind::Pause},
                                                                         {"close", UiQuad::Kind::Close}};
            for (const auto& [name, kind] : icons)
                if (image->sprite == name) {
                    q.kind = kind;
                    // The largest centred square, so the icon is not stretched: in a rectangle of
                    // 200 by 80 it is 80 wide, starting 60 from the left.
                    q.rect = {r.center().x - shortest / 2, r.center().y - shortest / 2, shortest, shortest};
                }
            if (const std::optional<std::string_view> prefab = ModelSpritePrefab(image->sprite)) {
                q.kind = UiQuad::Kind::Picture;
                q.picture = *prefab;
            } else if (image->sprite == "rounded") {
                // Limited to half the shorter side: a radius of 18 at scale 2 would be 36 pixels,
                // but a height of 50 allows 25.
                q.radius = std::min(image->cornerRadius * s, shortest / 2);
            } else if (image->sprite == "frame") {
                q.radius = std::min(image->cornerRadius * s, shortest / 2);
                q.ring = std::min(8 * s, shortest / 2);
            } else if (image->sprite == "circle" || image->sprite == "ring") {
                q.rect = {r.center().x - shortest / 2, r.center().y - shortest / 2, shortest, shortest};
                q.radius = shortest / 2;
                if (image->sprite == "ring") q.ring = shortest * 0.12f;
            }
            if (button) {
                // Disabled buttons fade to half their opacity; pressed ones darken and keep
                // theirs.
                if (!button->interactable) q.color.a *= 0.5f;
                else if (button->pressed()) q.color = glm::vec4(glm::vec3(q.color) * 0.75f, q.color.a);
            }
            if (focused) {
                // Copied once the shape is settled, so the outline follows the picture's kind and
                // radius. It is pushed before the picture and lies beneath it, and it is drawn
                // whole even when the picture is partly filled.
                UiQuad outline = q;
                const float grow = 5 * s;
                outline.rect = {q.rect.x - grow, q.rect.y - grow, q.rect.width + 2 * grow, q.rect.height + 2 * grow};
                outline.radius = q.radius + grow;
                outline.ring = 3.5f * s;
                outline.color = {1, 1, 1, 1};
                outline.fillAmount = 1;
                out.push_back(outline);
            }
            out.push_back(q);
        } else if (focused) {
            // Nothing to copy a shape from here, so the outline follows the plain rectangle.
            UiQuad outline;
            outline.rect = r;
            outline.clip = e.clip;
            outline.ring = 3.5f * s;
            outline.radius = 8 * s;
            out.push_back(outline);
        }

        if (slider) {
            // A range with equal ends would divide by zero, so the knob rests at the start.
            const float t = slider->maxValue > slider->minValue
                                ? (slider->value - slider->minValue) / (slider->maxValue - slider->minValue)
                                : 0.0f;
            const float th = std::max(4.0f, r.height * 0.3f);
            UiQuad track;
            track.rect = {r.x, r.center().y - th / 2, r.width, th};
            track.radius = th / 2;
            track.color = {0.1f, 0.12f, 0.16f, 0.9f};
            track.clip = e.clip;
            out.push_back(track);
            UiQuad fill = track;
            fill.color = {0.98f, 0.72f, 0.15f, 1};
            // The fill keeps the track's full rectangle and shows only this share of it.
            fill.fillAmount = std::clamp(t, 0.0f, 1.0f);
            out.push_back(fill);
            UiQuad knob;
            const float d = r.height;
            // Centred on the value's point, so at either end half the knob reaches past the
            // rectangle.
            knob.rect = {r.x + t * r.width - d / 2, r.y, d, d};
            knob.radius = d / 2;
            knob.color = {1, 1, 1, 1};
            knob.clip = e.clip;
            out.push_back(knob);
        }
        if (toggle) {
            const float d = std::min(r.height, r.width);
            UiQuad box;
            // A square at the left edge, leaving the rest of a wide rectangle free.
            box.rect = {r.x, r.center().y - d / 2, d, d};
            box.radius = d * 0.2f;
            box.color = {0.1f, 0.12f, 0.16f, 0.9f};
            box.clip = e.clip;
            out.push_back(box);
            if (toggle->isOn) {
                UiQuad check = box;
                // A box of 50 pixels gets an inset of 11, and so a mark of 28.
                const float inset = d * 0.22f;
                check.rect = {box.rect.x + inset, box.rect.y + inset, d - 2 * inset, d - 2 * inset};
                check.radius = d * 0.12f;
                check.color = {0.3f, 0.85f, 0.4f, 1};
                out.push_back(check);
            }
        }
        if (const Text* text = Enabled<Text>(go); text && !text->text.empty()) {
            if (FontAtlas* f = Font()) {
                // Laid out again on each call, at the element's own scale, so text grows and
                // shrinks with a scaled widget.
                const TextLayout layout =
                    LayoutText(*f, text->text, text->fontSize * s, r, text->alignment, text->wrap);
                for (const PlacedGlyph& g : layout.glyphs) {
                    UiQuad q;
                    q.kind = UiQuad::Kind::Glyph;
                    q.rect = g.rect;
                    q.uv = g.uv;
                    q.color = text->color;
                    q.clip = e.clip;
                    out.push_back(q);
                }
            }
        }
    }
}

// Registers only the layout parts; the widgets come with RegisterUiTypes.
void RegisterUiSystemTypes(ClassDB& db) { RegisterLayoutTypes(db); }

} // namespace vq
