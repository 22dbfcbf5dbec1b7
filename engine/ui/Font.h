#pragma once
// Text from a font atlas: the Latin-1 glyphs of one TrueType font baked once into a single-channel
// bitmap, and text laid out into glyph rectangles (sizes, alignment, line breaks).

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

class FontAtlas {
public:
    struct Glyph {
        float x0, y0, x1, y1; // box relative to the pen on the baseline, y up, atlas pixels
        float u0, v0, u1, v1; // atlas coordinates (v down)
        float advance;
    };

    /// Bakes `file` at `pixelHeight`; false with a reason when the font cannot be read.
    bool Load(const std::filesystem::path& file, float pixelHeight, std::string* error = nullptr);
    bool loaded() const { return !bitmap.empty(); }

    /// The game's interface font, loaded on first use (nullptr when it cannot be read).
    static FontAtlas* Default();

    const Glyph& GlyphFor(uint32_t codepoint) const;
    float Kerning(uint32_t a, uint32_t b) const;

    float bakedHeight = 0;
    float ascent = 0, descent = 0, lineGap = 0; // baked pixels
    int width = 0, height = 0;
    std::vector<uint8_t> bitmap; // width x height coverage, row 0 at the top
    /// Bumped when the bitmap changes, so textures made from it refresh.
    uint32_t version = 0;

private:
    std::vector<uint8_t> fontFile;
    std::vector<Glyph> glyphs; // 32..255
    std::shared_ptr<void> info;
    float scale = 1;
};

/// One glyph placed on the screen.
struct PlacedGlyph {
    Rect rect;
    glm::vec4 uv; // u0, v0, u1, v1
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<std::string> lines;
    glm::vec2 size{0, 0}; // of the laid-out block, pixels
};

/// The codepoints of UTF-8 `text`; what is not Latin-1 becomes '?'.
std::vector<uint32_t> DecodeLatin1(std::string_view text);

/// Lays `text` out at `pixelSize` inside `box`; with `wrap`, lines break at spaces (or inside a
/// word longer than the box) so that they fit the box's width.
TextLayout LayoutText(const FontAtlas& font, std::string_view text, float pixelSize, const Rect& box,
                      TextAnchor alignment, bool wrap);
/// The size `text` needs on one line per paragraph.
glm::vec2 MeasureText(const FontAtlas& font, std::string_view text, float pixelSize);

} // namespace vq
