#pragma once
// Fits its own rectangle to the screen's safe area (clear of notches and rounded corners) and
// fits it again whenever the orientation, the safe area or the screen's size changes. A panel's
// "Safe" child carries it, so that everything the player presses stays clear of the cut-outs.

#include "engine/platform/Screen.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vq {

class RectTransform;

class SafeUI final : public Component {
public:
    Handle<RectTransform> panelSafeArea;
    glm::vec4 currentSafeArea{0, 0, 0, 0}; // x, y (from the bottom-left), width, height in pixels
    glm::vec2 anchorMin{0, 0};
    glm::vec2 anchorMax{1, 1};
    ScreenOrientation currentOrientation = ScreenOrientation::AutoRotation;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Fits the rectangle again when the screen has changed since the last fit.
    void Refresh();
    /// Fits the rectangle to the safe area now.
    void ApplySafeArea();

    static void Bind(Binder<SafeUI>& b);

private:
    glm::ivec2 currentScreen{0, 0};
};

} // namespace vq
