#pragma once
// The rectangle of an interface object: placed by anchors, pivot, anchored position and size
// inside its parent's rectangle (see Layout.h for the placing itself).
//
// Coordinates are screen pixels from the bottom-left corner. Anchored positions and sizes are
// canvas units, multiplied by the canvas scale.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

#include <glm/vec2.hpp>

namespace vq {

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

} // namespace vq
