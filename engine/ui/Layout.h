#pragma once
// Interface layout: the rectangle type, and the placing of a rectangle by anchors, pivot, anchored
// position and size inside its parent's rectangle. The parts that use it have files of their own:
// the rectangles (RectTransform), canvases that scale a reference resolution to the screen
// (Canvas), layout groups that stack their children (VerticalLayoutGroup, HorizontalLayoutGroup,
// GridLayoutGroup), a content-size fitter (ContentSizeFitter) and scrolling views (ScrollRect).
//
// Coordinates are screen pixels from the bottom-left corner. Anchored positions and sizes are
// canvas units, multiplied by the canvas scale.

#include <glm/vec2.hpp>

namespace vq {

class RectTransform;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rect Intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Places a rectangle in `parent`; anchored position and size are multiplied by `scale`.
Rect ResolveRect(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                 glm::vec2 anchoredPosition, glm::vec2 sizeDelta, float scale = 1);
Rect ResolveRect(const Rect& parent, const RectTransform& rt, float scale = 1);

} // namespace vq
