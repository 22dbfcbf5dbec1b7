#pragma once
// The window and its OpenGL 3.3 core context, through SDL2. Offscreen displays have no window on
// any screen (SDL's offscreen driver over EGL, Mesa's software renderer when there is no graphics
// card); they draw into framebuffers and read the pixels back.
//
// PumpEvents turns SDL's events into the engine's input (keys, mouse, touch, gamepads) and keeps
// the screen size up to date.

#include <functional>
#include <string>

struct SDL_Window;

namespace vq {

class Display {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Velquor";
        bool offscreen = false;
        bool fullscreen = false;
        bool vsync = true;
        bool resizable = true;
    };

    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Opens the window (or the offscreen surface) and makes its context current.
    bool Open(const Options& options, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return context != nullptr; }

    /// Handles the pending window and input events; false once the player closed the window.
    bool PumpEvents();
    void Present();

    void SetFullscreen(bool on);
    bool fullscreen() const { return isFullscreen; }
    void SetVSync(bool on);

    /// Drawable size in pixels.
    int width() const { return drawableWidth; }
    int height() const { return drawableHeight; }
    const std::string& videoDriver() const { return driver; }
    const std::string& renderer() const { return glRenderer; }

    /// Called when the window gains or loses the focus.
    std::function<void(bool)> onFocus;

private:
    void RefreshSize();
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool isFullscreen = false;
    bool offscreen = false;
    int drawableWidth = 0, drawableHeight = 0;
    std::string driver, glRenderer;
};

} // namespace vq
