/*
 * Binds the fields that place a rectangle, and can reset them so that it covers its parent.
 */
#include "engine/ui/RectTransform.h"

namespace vq {

// The pivot is left alone: with zero offsets it cancels out in ResolveRect.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Bind(Binder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    b.Field("pivot", &RectTransform::pivot);
    b.Field("anchoredPosition", &RectTransform::anchoredPosition);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace vq
