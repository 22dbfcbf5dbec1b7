#pragma once
// How a surface looks: its colour, a pattern drawn on the graphics card, and its glow. Mesh
// renderers hold one, field by field; the renderer batches meshes that look alike.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vq {

/// A surface pattern computed on the graphics card from the texture coordinates (metres).
/// Stripes run along the texture's v; hazard stripes are diagonal; arrows are chevrons pointing
/// along +v; noise is blocks of random strength (keep it subtle with a low pattern alpha).
enum class TexturePattern { None, Checker, Stripes, Grid, Arrows, Noise, HazardStripes };

/// Every pattern looks the same again when its offset moves by this much along either axis (the
/// checker repeats every 2, stripes, grids and arrows every 1, noise every 256), so a scrolling
/// offset can be taken back by it without a visible jump.
inline constexpr float patternRepeat = 256;

struct Material {
    glm::vec4 color{1, 1, 1, 1};
    TexturePattern pattern = TexturePattern::None;
    glm::vec4 patternColor{0, 0, 0, 1}; // the second colour of the pattern
    glm::vec2 textureScale{1, 1};       // pattern repeats per metre
    glm::vec2 textureOffset{0, 0};      // scrolls the pattern
    glm::vec3 emission{0, 0, 0};

    bool operator==(const Material&) const = default;
};

} // namespace vq
