#pragma once
// The window and its OpenGL 3.3 core context, through SDL2. Offscreen displays have no window on
// any screen (SDL's offscreen driver over EGL, Mesa's software renderer when there is no graphics
// card); they draw into framebuffers and read the pixels back.
//
// PumpEvents turns SDL's events into the engine's input (keys, mouse, touch, gamepads) and keeps
// the screen size up to date: the drawable size is read again on every size change, so the
// viewport, the interface layout and Screen follow a resize or a switch to or from full screen.
// It also shows or hides the pointer cursor as Input::cursorVisible() asks.
//
// Full screen is the desktop's own size, asked of the window manager. An X server without one
// (a bare Xvfb, a kiosk) ignores that request while SDL reports the screen's size anyway, so
// there the window is made borderless and moved over the whole screen instead. Leaving full
// screen puts the window back where it was, at the size it had.

#include <functional>
#include <string>

struct SDL_Window;

namespace vq {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// The window size to open for `wanted` on a screen area of `area` (pixels): `wanted` when it
/// fits, else the largest size of its aspect that fits; where keeping the aspect would make a
/// side shorter than `minimum`, each side is cut to the area on its own.
WindowSize FitWindowSize(WindowSize wanted, WindowSize area, int minimum = 16);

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

    /// Opens the window (or the offscreen surface) and makes its context current. A window
    /// larger than the screen's usable area is made to fit it (said on the console); an
    /// offscreen surface has the exact size asked.
    bool Open(const Options& options, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return context != nullptr; }

    /// Handles the pending window and input events; false once the player closed the window.
    bool PumpEvents();
    void Present();

    /// Switches to the screen's size, or back to the window as it was before.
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

    /// The window's position and size on the desktop, in screen coordinates.
    int windowX() const;
    int windowY() const;
    WindowSize windowSize() const;

private:
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    void RefreshSize();
    bool WindowManagerTakesFullscreen() const;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool isFullscreen = false;
    bool coveringScreen = false; // full screen made by hand, without a window manager
    Placement windowed;          // where the window goes back to when full screen ends
    bool offscreen = false;
    bool cursorShown = true; // what SDL was last told, from Input::cursorVisible()
    int drawableWidth = 0, drawableHeight = 0;
    std::string driver, glRenderer;
};

} // namespace vq
