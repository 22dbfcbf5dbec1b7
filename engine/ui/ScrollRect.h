#pragma once
// A scrolling view: moves its content object and clips it to its own rectangle.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace vq {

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

} // namespace vq
