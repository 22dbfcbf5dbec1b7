/*
 * Turns a screen size into the canvas's scale, by the smaller axis ratio or by a blend of both.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace vq {

float Canvas::ScaleFor(glm::vec2 screen) const {
    // A zero or negative reference gives scale 1 and stays out of the divisions below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blended in log space, so halving one side and doubling the other cancel out.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 3840x1080 screen on a 1920x1080 reference has w 1 and h 0, so t 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * t);
}

float Canvas::DefaultScale(glm::vec2 screen) { return Canvas{}.ScaleFor(screen); }

void Canvas::Bind(Binder<Canvas>& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("screenMatchMode", &Canvas::screenMatchMode);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("arrowNavigation", &Canvas::arrowNavigation);
    b.Field("modal", &Canvas::modal);
}

} // namespace vq
