/*
 * Bakes one TrueType font into a bitmap and turns UTF-8 text into glyph rectangles that sample it.
 * Load has to succeed first: it fills the bitmap, the glyph table and the metrics that layout
 * reads, all in pixels at the baked height. LayoutText decodes the text, breaks it into lines and
 * walks each line with a pen, scaling baked values by the requested size over the baked height.
 * Kerning is looked up in the font file's bytes during layout, so the atlas keeps them.
 */
#include "engine/ui/Font.h"

#include "engine/platform/Console.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace vq {

namespace {
constexpr uint32_t firstGlyph = 32;
constexpr uint32_t glyphCount = 224; // 32..255
} // namespace

bool FontAtlas::Load(const std::filesystem::path& file, float pixelHeight, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return false;
    }
    // Held in a member because stbtt_fontinfo points into these bytes instead of copying them, and
    // Kerning reads through it after Load has returned.
    fontFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto fi = std::make_shared<stbtt_fontinfo>();
    if (fontFile.empty() ||
        !stbtt_InitFont(fi.get(), fontFile.data(), stbtt_GetFontOffsetForIndex(fontFile.data(), 0))) {
        if (error) *error = file.string() + " is not a TrueType font";
        fontFile.clear();
        return false;
    }
    info = fi;
    scale = stbtt_ScaleForPixelHeight(fi.get(), pixelHeight);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(fi.get(), &a, &d, &g);
    ascent = static_cast<float>(a) * scale;
    descent = static_cast<float>(d) * scale;
    lineGap = static_cast<float>(g) * scale;
    bakedHeight = pixelHeight;

    // Grow the atlas until every glyph fits.
    std::vector<stbtt_packedchar> packed(glyphCount);
    // The width stays 1024 while the height doubles from 256 up to 4096; each try starts again on
    // a zeroed bitmap.
    for (int h = 256;; h *= 2) {
        width = 1024;
        height = h;
        bitmap.assign(static_cast<size_t>(width * height), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), width, height, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pc, 1, 1);
        const int ok = stbtt_PackFontRange(&pc, fontFile.data(), 0, pixelHeight, firstGlyph, glyphCount, packed.data());
        stbtt_PackEnd(&pc);
        if (ok) break;
        if (h >= 4096) {
            if (error) *error = "the glyphs do not fit a 1024x4096 atlas";
            // An empty bitmap makes loaded() false, so LayoutText returns an empty layout.
            bitmap.clear();
            return false;
        }
    }
    glyphs.resize(glyphCount);
    for (uint32_t i = 0; i < glyphCount; ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& gl = glyphs[i];
        gl.x0 = p.xoff;
        gl.x1 = p.xoff2;
        // With yoff -40 and yoff2 2, y0 becomes -2 and y1 40. y0 is thus the lower edge, while v0
        // below is the upper one, since v runs down.
        gl.y0 = -p.yoff2; // stb measures y down from the baseline
        gl.y1 = -p.yoff;
        gl.u0 = static_cast<float>(p.x0) / static_cast<float>(width);
        gl.u1 = static_cast<float>(p.x1) / static_cast<float>(width);
        gl.v0 = static_cast<float>(p.y0) / static_cast<float>(height);
        gl.v1 = static_cast<float>(p.y1) / static_cast<float>(height);
        gl.advance = p.xadvance;
    }
    ++version;
    return true;
}

FontAtlas* FontAtlas::Default() {
    // The initializer runs once, so a failed load is remembered too: later calls return nullptr
    // without another try or warning.
    static std::unique_ptr<FontAtlas> font = [] {
        auto f = std::make_unique<FontAtlas>();
        const char* env = std::getenv("VELQUOR_FONT");
        const std::string path = env && *env ? env : VELQUOR_DEFAULT_FONT;
        std::string error;
        if (!f->Load(path, 64, &error)) {
            Debug::LogWarning("interface font: " + error + "; texts will not show");
            return std::unique_ptr<FontAtlas>();
        }
        return f;
    }();
    return font.get();
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(uint32_t c) const {
    // Needs a loaded atlas, because '?' itself is looked up in the table, at index 63 - 32 = 31.
    if (c < firstGlyph || c >= firstGlyph + glyphCount) c = '?';
    return glyphs[c - firstGlyph];
}

float FontAtlas::Kerning(uint32_t a, uint32_t b) const {
    if (!info) return 0;
    auto* fi = static_cast<stbtt_fontinfo*>(info.get());
    // Font units times scale give baked pixels, so callers still multiply by their own k.
    return static_cast<float>(stbtt_GetCodepointKernAdvance(fi, static_cast<int>(a), static_cast<int>(b))) * scale;
}

std::vector<uint32_t> DecodeLatin1(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Stays '?' for three- and four-byte sequences and stray bytes; len skips a whole
        // sequence, so one long character yields a single '?'.
        uint32_t cp = '?';
        size_t len = 1;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 233, which is é.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c & 0xF0) == 0xE0) len = 3;
        else if ((c & 0xF8) == 0xF0) len = 4;
        // Two-byte sequences reach 0x7FF, well past Latin-1.
        if (cp > 255) cp = '?';
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {

float WordWidth(const FontAtlas& font, const std::vector<uint32_t>& cps, size_t from, size_t to, float k) {
    float w = 0;
    for (size_t i = from; i < to; ++i) {
        w += font.GlyphFor(cps[i]).advance * k;
        // Kerning counts only between neighbours inside the range, not towards the codepoint at
        // `to`.
        if (i + 1 < to) w += font.Kerning(cps[i], cps[i + 1]) * k;
    }
    return w;
}

// Splits into lines of codepoints: at newlines always, and at spaces when wrapping at `maxWidth`.
std::vector<std::vector<uint32_t>> BreakLines(const FontAtlas& font, const std::vector<uint32_t>& cps, float k,
                                              bool wrap, float maxWidth) {
    // Starting with one line keeps lines.back() valid and makes empty text one line high.
    std::vector<std::vector<uint32_t>> lines(1);
    float lineWidth = 0;
    size_t i = 0;
    const float space = font.GlyphFor(' ').advance * k;
    while (i < cps.size()) {
        if (cps[i] == '\n') {
            lines.emplace_back();
            lineWidth = 0;
            ++i;
            continue;
        }
        if (cps[i] == ' ') {
            // Spaces at the start of a line are dropped; those between words are all kept.
            if (!lines.back().empty()) {
                lines.back().push_back(' ');
                lineWidth += space;
            }
            ++i;
            continue;
        }
        size_t end = i;
        while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') ++end;
        const float w = WordWidth(font, cps, i, end, k);
        // With 60 and a space of 5 already on the line, a 50 wide word makes 115 and moves down
        // from a 100 wide box. The lineWidth > 0 test avoids an empty line before a first word
        // that is too wide.
        if (wrap && lineWidth > 0 && lineWidth + w > maxWidth) {
            while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
            lines.emplace_back();
            lineWidth = 0;
        }
        if (wrap && w > maxWidth) {
            // A word wider than the box breaks where it must.
            for (size_t j = i; j < end; ++j) {
                const float g = font.GlyphFor(cps[j]).advance * k;
                // Each line takes at least one glyph, however narrow the box. Glyphs 40 wide in a
                // box of 100 go two to a line, as a third would reach 120.
                if (lineWidth > 0 && lineWidth + g > maxWidth) {
                    lines.emplace_back();
                    lineWidth = 0;
                }
                lines.back().push_back(cps[j]);
                lineWidth += g;
            }
        } else {
            lines.back().insert(lines.back().end(), cps.begin() + static_cast<long>(i),
                                cps.begin() + static_cast<long>(end));
            lineWidth += w;
        }
        i = end;
    }
    // Trailing spaces would otherwise count in the width and shift centred and right-aligned
    // lines.
    for (auto& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return lines;
}

} // namespace

TextLayout LayoutText(const FontAtlas& font, std::string_view text, float pixelSize, const Rect& box,
                      TextAnchor alignment, bool wrap) {
    TextLayout out;
    if (!font.loaded() || pixelSize <= 0) return out;
    const float k = pixelSize / font.bakedHeight;
    const auto cps = DecodeLatin1(text);
    const auto lines = BreakLines(font, cps, k, wrap, box.width);
    // The descent is negative below the baseline, so subtracting it adds height: 48 - (-12) + 4 =
    // 64 baked pixels, or 32 at k 0.5.
    const float lineHeight = (font.ascent - font.descent + font.lineGap) * k;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor's numeric order, three columns to a row: value 7 gives column 1 and row
    // 2, lower centre.
    const int column = static_cast<int>(alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;    // 0 upper, 1 middle, 2 lower
    float top = box.y + box.height;                     // upper
    // y points up, so top is the block's upper edge: a 40 high block in a 100 high box at y 0 gets
    // 70, leaving 30 above and below.
    if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (row == 2) top = box.y + blockHeight;
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        const float w = WordWidth(font, line, 0, line.size(), k);
        widest = std::max(widest, w);
        float pen = box.x;
        if (column == 1) pen = box.x + (box.width - w) * 0.5f;
        if (column == 2) pen = box.x + box.width - w;
        const float baseline = top - static_cast<float>(l) * lineHeight - font.ascent * k;
        std::string utf8;
        for (size_t i = 0; i < line.size(); ++i) {
            const uint32_t c = line[i];
            if (c < 0x80) utf8 += static_cast<char>(c);
            else {
                // Two bytes are enough because decoding caps codepoints at 255: 233 becomes C3 A9
                // again.
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
            const FontAtlas::Glyph& g = font.GlyphFor(c);
            // Spaces and glyphs without a box place no rectangle but still advance the pen.
            if (c != ' ' && g.x1 > g.x0) {
                PlacedGlyph p;
                // Only the placed position is rounded; the pen keeps its fraction, so rounding
                // errors do not add up along the line.
                p.rect = {std::round(pen) + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k};
                p.uv = {g.u0, g.v0, g.u1, g.v1};
                out.glyphs.push_back(p);
            }
            pen += g.advance * k;
            if (i + 1 < line.size()) pen += font.Kerning(c, line[i + 1]) * k;
        }
        out.lines.push_back(std::move(utf8));
    }
    out.size = {widest, blockHeight};
    return out;
}

glm::vec2 MeasureText(const FontAtlas& font, std::string_view text, float pixelSize) {
    // Without wrapping, the box affects only glyph positions, not the size, so its huge extent is
    // arbitrary.
    return LayoutText(font, text, pixelSize, Rect{0, 0, 1e9f, 1e9f}, TextAnchor::UpperLeft, false).size;
}

} // namespace vq
