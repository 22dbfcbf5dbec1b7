#include "engine/ui/Layout.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace vq {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ResolveRect(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                 glm::vec2 anchoredPosition, glm::vec2 sizeDelta, float scale) {
    const glm::vec2 origin = parent.min();
    const glm::vec2 extent{parent.width, parent.height};
    const glm::vec2 lo = origin + extent * anchorMin;
    const glm::vec2 hi = origin + extent * anchorMax;
    const glm::vec2 size = (hi - lo) + sizeDelta * scale;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition * scale;
    const glm::vec2 corner = pivotAt - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Rect ResolveRect(const Rect& parent, const RectTransform& rt, float scale) {
    return ResolveRect(parent, rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, scale);
}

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

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blended in log space, so halving one side and doubling the other cancel out.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * t);
}

float Canvas::DefaultScale(glm::vec2 screen) { return Canvas{}.ScaleFor(screen); }

void Canvas::Bind(Binder<Canvas>& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.Field("sortingOrder", &Canvas::sortingOrder);
}

template <class T> static void BindGroup(Binder<T>& b) {
    b.template Field<glm::vec4>("padding", &T::padding);
    b.template Field<float>("spacing", &T::spacing);
    b.template Field<TextAnchor>("childAlignment", &T::childAlignment);
}

void VerticalLayoutGroup::Bind(Binder<VerticalLayoutGroup>& b) { BindGroup(b); }
void HorizontalLayoutGroup::Bind(Binder<HorizontalLayoutGroup>& b) { BindGroup(b); }
void GridLayoutGroup::Bind(Binder<GridLayoutGroup>& b) {
    BindGroup(b);
    b.Field("cellSize", &GridLayoutGroup::cellSize);
    b.Field("cellSpacing", &GridLayoutGroup::cellSpacing);
    b.Field("columns", &GridLayoutGroup::columns);
}

void ContentSizeFitter::Bind(Binder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    b.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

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

void RegisterLayoutTypes(ClassDB& db) {
    db.RegisterComponent<RectTransform>("RectTransform");
    db.RegisterComponent<Canvas>("Canvas");
    db.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    db.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    db.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    db.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    db.RegisterComponent<ScrollRect>("ScrollRect");
}

} // namespace vq
