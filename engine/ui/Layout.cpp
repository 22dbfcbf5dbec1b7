/*
 * Computes rectangles: the overlap of two, and a child's place from its anchors, pivot and scaled
 * offsets.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace vq {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet give zero width or height, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ResolveRect(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                 glm::vec2 anchoredPosition, glm::vec2 sizeDelta, float scale) {
    const glm::vec2 origin = parent.min();
    const glm::vec2 extent{parent.width, parent.height};
    const glm::vec2 lo = origin + extent * anchorMin;
    const glm::vec2 hi = origin + extent * anchorMax;
    // Equal anchors make hi - lo zero, so sizeDelta is the whole size. With anchors 0 and 1 in a
    // parent 200 wide, a sizeDelta of -20 at scale 1 gives 180.
    const glm::vec2 size = (hi - lo) + sizeDelta * scale;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition * scale;
    const glm::vec2 corner = pivotAt - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Rect ResolveRect(const Rect& parent, const RectTransform& rt, float scale) {
    return ResolveRect(parent, rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, scale);
}

} // namespace vq
