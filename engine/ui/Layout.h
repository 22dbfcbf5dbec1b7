#pragma once
// Interface layout: rectangles placed by anchors, pivot, anchored position and size inside their
// parent's rectangle; canvases that scale a reference resolution to the screen; layout groups
// that stack their children; a content-size fitter; scrolling views.
//
// Coordinates are screen pixels from the bottom-left corner. Anchored positions and sizes are
// canvas units, multiplied by the canvas scale.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vq {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rect Intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The rectangle of an interface object. An interface object without one fills its parent.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    /// Where the last layout put it, in screen pixels.
    Rect rect;

    /// Stretches it over the whole parent.
    void Stretch();
    static void Bind(Binder<RectTransform>& b);
};

/// Places a rectangle in `parent`; anchored position and size are multiplied by `scale`.
Rect ResolveRect(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                 glm::vec2 anchoredPosition, glm::vec2 sizeDelta, float scale = 1);
Rect ResolveRect(const Rect& parent, const RectTransform& rt, float scale = 1);

/// The root of an interface tree. Without one, a root object with interface parts draws as a
/// canvas with the default settings.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1; // 0: scale by width, 1: by height, between: blended
    int sortingOrder = 0;         // higher draws on top

    /// Canvas units to screen pixels for a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
    static float DefaultScale(glm::vec2 screen);
    static void Bind(Binder<Canvas>& b);
};

/// Stacks the children one after another, each at its own size.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0, 0, 0, 0}; // left, right, top, bottom
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    static void Bind(Binder<VerticalLayoutGroup>& b);
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static void Bind(Binder<HorizontalLayoutGroup>& b);
};

/// Places the children in a grid of equal cells, left to right then top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 cellSpacing{0, 0};
    int columns = 0; // 0: as many as fit the width
    static void Bind(Binder<GridLayoutGroup>& b);
};

/// Sizes its rectangle to what its layout group (or text) needs. Disable it to keep the size.
class ContentSizeFitter final : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = true;
    static void Bind(Binder<ContentSizeFitter>& b);
};

/// A view that scrolls its content object by dragging or with the wheel, and shows only what lies
/// inside its own rectangle.
class ScrollRect final : public Component {
public:
    Handle<GameObject> content;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40; // canvas units per wheel step

    /// Moves the content by `delta` canvas units, kept within the content's extent.
    void ScrollBy(glm::vec2 delta);
    static void Bind(Binder<ScrollRect>& b);
};

void RegisterLayoutTypes(ClassDB& db);

} // namespace vq
