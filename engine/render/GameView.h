#pragma once
// The game's view of a world: the display, the renderer and the interface together. The windowed
// game draws every frame into the window; headless runs draw one frame offscreen for a screenshot.
//
// A simulated cut-out (Screen::SetCutOutInsets) is drawn over everything, window and pictures
// alike, the way a phone shows it: the unsafe bands black, the notch a rounded shape in the
// middle of the deepest band, so whatever sits under it is plainly cut off.

#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

namespace vq {

class World;

/// Adds the quads of a simulated cut-out for a frame of `size` pixels with insets `insets`
/// (left, top, right, bottom, pixels) to `quads`; nothing when every inset is 0.
void AppendCutOut(std::vector<UiQuad>& quads, glm::vec2 size, glm::vec4 insets);

class GameView {
public:
    bool Open(const Display::Options& options, std::string* error = nullptr);

    /// Lays out the interface, hands it this frame's input and draws the frame into the window.
    void Frame(World& world);
    /// Draws the frame offscreen at the display's size and writes it to a PNG file.
    bool Screenshot(World& world, const std::string& file, std::string* error = nullptr);
    /// Draws the frame offscreen and returns its RGBA pixels, top row first.
    std::vector<uint8_t> Capture(World& world, int width, int height);

    Display display;
    Renderer renderer;
    UiSystem ui;

private:
    std::vector<UiQuad> quads;
};

} // namespace vq
