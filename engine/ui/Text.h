#pragma once
// A text label of the interface: what it says and how it sits in its rectangle; the interface
// draws it from a font atlas.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace vq {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A text label.
class Text final : public Component {
public:
    std::string text;
    float fontSize = 32;
    glm::vec4 color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;           // breaks lines at the rectangle's width
    bool raycastTarget = false; // blocks the pointer
    static void Bind(Binder<Text>& b);
};

} // namespace vq
