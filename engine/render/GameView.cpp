/*
 * Draws a world with its interface, either into the window or into an offscreen target whose
 * pixels can be saved as a PNG. Both routes work alike: the interface is laid out for the
 * picture's size, its quads refill one shared list, the cut-out's quads go in last so they come
 * out on top, and the renderer gets the world and the list together.
 */
#include "engine/render/GameView.h"

#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"

#include <algorithm>

namespace vq {

void AppendCutOut(std::vector<UiQuad>& quads, glm::vec2 size, glm::vec4 insets) {
    // Each inset is held between 0 and the frame's own side, so a negative one counts as none and
    // the sum below is 0 only when all four are.
    const float left = std::clamp(insets.x, 0.0f, size.x), top = std::clamp(insets.y, 0.0f, size.y);
    const float right = std::clamp(insets.z, 0.0f, size.x), bottom = std::clamp(insets.w, 0.0f, size.y);
    if (left + top + right + bottom <= 0) return;
    const Rect screen{0, 0, size.x, size.y};
    auto shape = [&](Rect r, glm::vec4 color, float radius = 0, Rect clip = Rect{0, 0, 0, 0}) {
        UiQuad q;
        q.rect = r;
        q.color = color;
        q.radius = radius;
        q.clip = clip.width > 0 ? clip : screen;
        quads.push_back(q);
    };
    const glm::vec4 black{0, 0, 0, 1};
    if (left > 0) shape({0, 0, left, size.y}, black);
    if (right > 0) shape({size.x - right, 0, right, size.y}, black);
    if (top > 0) shape({0, size.y - top, size.x, top}, black);
    if (bottom > 0) shape({0, 0, size.x, bottom}, black);

    // The notch sits in the middle of the deepest band, as deep as the band, rounded on the
    // screen's side; its far side runs off the edge. A camera lens marks it as hardware.
    enum Edge { Left, Top, Right, Bottom };
    const float depth[4] = {left, top, right, bottom};
    // The enum follows the order of depth, so the index of the deepest band is its edge. Equal
    // depths go to the first in that order.
    const Edge edge = static_cast<Edge>(std::max_element(depth, depth + 4) - depth);
    const float d = depth[edge];
    const bool across = edge == Left || edge == Right; // the band runs up the screen
    const float along = (across ? size.y : size.x) * 0.36f;
    // With a 1000 x 2000 frame and a top inset of 100, along is 360 and radius 60. The notch then
    // spans y 1900 to 2060, which puts its outer rounded corners past the edge of the screen.
    const float radius = std::min(d, along / 2) * 0.6f;
    const glm::vec4 body{0.11f, 0.11f, 0.13f, 1}, lens{0.02f, 0.03f, 0.06f, 1};
    Rect notch;
    Rect band;
    switch (edge) {
    case Left:
        notch = {-radius, (size.y - along) / 2, d + radius, along};
        band = {0, 0, d, size.y};
        break;
    case Right:
        notch = {size.x - d, (size.y - along) / 2, d + radius, along};
        band = {size.x - d, 0, d, size.y};
        break;
    case Top:
        notch = {(size.x - along) / 2, size.y - d, along, d + radius};
        band = {0, size.y - d, size.x, d};
        break;
    case Bottom:
        notch = {(size.x - along) / 2, -radius, along, d + radius};
        band = {0, 0, size.x, d};
        break;
    }
    shape(notch, body, radius, band);
    // In the same example the lens is min(45, 72) = 45 pixels wide, centred at (590, 1950):
    // halfway from the notch's middle to its end.
    const float lensSize = std::min(d * 0.45f, along * 0.2f);
    const glm::vec2 centre = band.center();
    const glm::vec2 lensAt =
        across ? glm::vec2(centre.x, size.y / 2 + along * 0.25f) : glm::vec2(size.x / 2 + along * 0.25f, centre.y);
    shape({lensAt.x - lensSize / 2, lensAt.y - lensSize / 2, lensSize, lensSize}, lens, lensSize / 2);

    // A phone's home bar along a bottom band that is not the notch's.
    if (edge != Bottom && bottom >= 12) {
        // An inset of 12 would give a height of 1.92, which is raised to 4 and still fits the
        // band.
        const float w = size.x * 0.3f, h = std::clamp(bottom * 0.16f, 4.0f, 10.0f);
        shape({(size.x - w) / 2, (bottom - h) / 2, w, h}, {0.6f, 0.62f, 0.68f, 1}, h / 2);
    }
}

bool GameView::Open(const Display::Options& options, std::string* error) {
    // The display has to open first; if it fails, the renderer is not touched.
    if (!display.Open(options, error)) return false;
    return renderer.Init(error);
}

void GameView::Frame(World& world) {
    const glm::vec2 screen(display.width(), display.height());
    ui.Update(world, screen);
    quads.clear();
    ui.BuildDrawList(quads);
    AppendCutOut(quads, screen, Screen::cutOutInsets());
    renderer.Render(world, RenderTarget{0, display.width(), display.height()}, &quads, FontAtlas::Default());
}

std::vector<uint8_t> GameView::Capture(World& world, int width, int height) {
    OffscreenTarget target;
    // An empty result is how Screenshot learns that the target could not be made.
    if (!target.Create(width, height)) return {};
    ui.Layout(world, glm::vec2(width, height));
    quads.clear();
    ui.BuildDrawList(quads);
    AppendCutOut(quads, glm::vec2(width, height), Screen::cutOutInsets());
    renderer.Render(world, target.target(), &quads, FontAtlas::Default());
    return target.ReadPixels();
}

bool GameView::Screenshot(World& world, const std::string& file, std::string* error) {
    const int w = display.width(), h = display.height();
    const std::vector<uint8_t> pixels = Capture(world, w, h);
    if (pixels.empty()) {
        if (error) *error = "the offscreen framebuffer could not be made";
        return false;
    }
    if (!WritePng(file, w, h, pixels)) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace vq
