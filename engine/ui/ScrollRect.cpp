/*
 * Shifts the content's anchored position along the axes that are switched on, and binds the view's
 * settings.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vq {

// Without content, or without a RectTransform on it, nothing moves. The position may overshoot
// until UiSystem::Visit clamps it.
void ScrollRect::ScrollBy(glm::vec2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    RectTransform* rt = c->GetComponent<RectTransform>();
    if (!rt) return;
    if (horizontal) rt->anchoredPosition.x += delta.x;
    if (vertical) rt->anchoredPosition.y += delta.y;
    // The layout keeps the content within reach on the next pass.
}

void ScrollRect::Bind(Binder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

} // namespace vq
