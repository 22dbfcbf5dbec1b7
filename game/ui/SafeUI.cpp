#include "game/ui/SafeUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vq {

void SafeUI::Awake() {
    panelSafeArea = gameObject()->GetComponent<RectTransform>();
    ApplySafeArea();
}

// A panel shown again may have missed a change of the screen while it was hidden; it is fitted
// before its first frame on screen.
void SafeUI::OnEnable() { Refresh(); }

void SafeUI::Update() { Refresh(); }

void SafeUI::Refresh() {
    if (Screen::orientation() != currentOrientation || Screen::safeArea() != currentSafeArea ||
        glm::ivec2(Screen::width(), Screen::height()) != currentScreen)
        ApplySafeArea();
}

void SafeUI::ApplySafeArea() {
    RectTransform* rt = panelSafeArea.Get();
    if (!rt) return;
    currentOrientation = Screen::orientation();
    currentSafeArea = Screen::safeArea();
    currentScreen = {Screen::width(), Screen::height()};
    const glm::vec2 screen(static_cast<float>(currentScreen.x), static_cast<float>(currentScreen.y));
    const glm::vec4& a = currentSafeArea;
    anchorMin = glm::vec2(a.x, a.y) / screen;
    anchorMax = glm::vec2(a.x + a.z, a.y + a.w) / screen;
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
}

void SafeUI::Bind(Binder<SafeUI>& b) { b.Field("panelSafeArea", &SafeUI::panelSafeArea); }

} // namespace vq
