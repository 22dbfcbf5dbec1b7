#pragma once
// A picture or a coloured panel of the interface, drawn procedurally, partly shown by its fill.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vq {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture or a coloured panel, partly shown by `fillAmount` (0..1).
class Image final : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    float fillAmount = 1;
    // The procedural picture: "" (solid), "rounded", "frame" (the outline of "rounded", 8 canvas
    // units thick), "circle", "ring", an icon: "star", "play", "back", "pause", "close", or
    // "model:<prefab path>": a picture of that prefab, drawn by the renderer and letterboxed inside
    // the rectangle.
    std::string sprite;
    FillMethod fillMethod = FillMethod::Horizontal; // from the left, from the bottom, clockwise from the top
    float cornerRadius = 18;                        // "rounded" and "frame", in canvas units
    bool raycastTarget = true;                      // blocks the pointer
    static void Bind(Binder<Image>& b);
};

/// The prefab path of a "model:<prefab path>" sprite (empty when it names none); nullopt for
/// every other sprite.
std::optional<std::string_view> ModelSpritePrefab(std::string_view sprite);

} // namespace vq
