#include "engine/render/GameView.h"

#include "engine/scene/World.h"
#include "engine/ui/Font.h"

namespace vq {

bool GameView::Open(const Display::Options& options, std::string* error) {
    if (!display.Open(options, error)) return false;
    return renderer.Init(error);
}

void GameView::Frame(World& world) {
    const glm::vec2 screen(display.width(), display.height());
    ui.Update(world, screen);
    quads.clear();
    ui.BuildDrawList(quads);
    renderer.Render(world, RenderTarget{0, display.width(), display.height()}, &quads, FontAtlas::Default());
}

std::vector<uint8_t> GameView::Capture(World& world, int width, int height) {
    OffscreenTarget target;
    if (!target.Create(width, height)) return {};
    ui.Layout(world, glm::vec2(width, height));
    quads.clear();
    ui.BuildDrawList(quads);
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
