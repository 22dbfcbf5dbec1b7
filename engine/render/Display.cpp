/*
 * Owns the SDL window and its GL context, and feeds what SDL reports into Input and Screen. Open
 * brings up video, library, window and context in that order, and a failure at any stage goes
 * through Close. After that, PumpEvents drains the event queue and Present swaps the buffers. The
 * drawable size is shared state: RefreshSize updates it together with Screen, and pointer and
 * touch positions are scaled by it into pixels with y pointing up. SetFullscreen saves the
 * window's placement on the way in and uses it on the way out.
 */
#include "engine/render/Display.h"

#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/GL.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of these runs
// contiguous and in SDL's order: SDLK_c is two past SDLK_a and becomes A + 2. Keys without a match
// give None, which PumpEvents drops.
KeyCode KeyFrom(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// Face buttons are named by their place on the pad rather than by their letter. Count stands for a
// button the engine does not know, and the caller filters it out.
Input::GamepadButton PadButtonFrom(Uint8 b) {
    using B = Input::GamepadButton;
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return B::South;
    case SDL_CONTROLLER_BUTTON_B: return B::East;
    case SDL_CONTROLLER_BUTTON_X: return B::West;
    case SDL_CONTROLLER_BUTTON_Y: return B::North;
    case SDL_CONTROLLER_BUTTON_BACK: return B::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return B::Guide;
    case SDL_CONTROLLER_BUTTON_START: return B::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return B::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return B::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return B::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return B::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return B::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return B::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return B::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return B::DpadRight;
    default: return B::Count;
    }
}

} // namespace

// The smaller of the two side ratios becomes the scale, so both sides fit. For 1280x720 on an area
// of 1000x700 the ratios are 0.78 and 0.97; the first gives 1000x562, with the half pixel dropped.
WindowSize FitWindowSize(WindowSize wanted, WindowSize area, int minimum) {
    // An area without a size sets no limit, and returning here keeps it from producing a scale of
    // zero.
    if (area.width <= 0 || area.height <= 0) return wanted;
    if (wanted.width <= area.width && wanted.height <= area.height) return wanted;
    const double scale =
        std::min(static_cast<double>(area.width) / wanted.width, static_cast<double>(area.height) / wanted.height);
    // The small addition keeps a product that lands a hair under a whole number from losing a
    // pixel to floor; the min then holds the result inside the area.
    const WindowSize kept{std::min(area.width, static_cast<int>(std::floor(wanted.width * scale + 1e-9))),
                          std::min(area.height, static_cast<int>(std::floor(wanted.height * scale + 1e-9)))};
    // The minimum is itself capped by the area, so a tiny area can still pass. A wanted 4000x20 on
    // 1000x700 would scale to 1000x5, which is under 16, so the line below returns 1000x20
    // instead.
    if (kept.width >= std::min(minimum, area.width) && kept.height >= std::min(minimum, area.height)) return kept;
    return {std::min(wanted.width, area.width), std::min(wanted.height, area.height)};
}

Display::~Display() { Close(); }

bool Display::Open(const Options& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        // The SDL error text is read before Close, whose own SDL calls could replace it.
        if (error) *error = why + ": " + SDL_GetError();
        Close();
        return false;
    };
    offscreen = o.offscreen;
    // SDL chooses its video driver during initialisation, so the hint has to come first.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        // Controllers are optional.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");
    }
    driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    // Loaded once for the whole run, so closing the window does not unload the driver (see Close).
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // The static keeps the result of the first attempt, so once loading has failed, later calls to
    // Open in the same process end here too.
    if (!glLoaded) return fail("no OpenGL library");
    // GL attributes only affect windows and contexts created after they are set, so they precede
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    else if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A window on a screen fits the screen's usable area (clear of panels and docks), centred in
    // it; that is also where it returns when full screen ends.
    windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height};
    if (SDL_Rect usable; !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowSize fit = FitWindowSize({o.width, o.height}, {usable.w, usable.h});
        if (!(fit == WindowSize{o.width, o.height}))
            Debug::Log("display: a window of " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                       " does not fit the screen's usable area of " + std::to_string(usable.w) + "x" +
                       std::to_string(usable.h) + "; opening it at " + std::to_string(fit.width) + "x" +
                       std::to_string(fit.height));
        // Centred by hand within the usable area, whose origin need not be zero: with 1920x1040
        // usable from (0, 40), a 1280x720 window goes to (320, 200).
        windowed = {usable.x + (usable.w - fit.width) / 2, usable.y + (usable.h - fit.height) / 2, fit.width,
                    fit.height};
    }
    window = SDL_CreateWindow(o.title.c_str(), windowed.x, windowed.y, windowed.width, windowed.height, flags);
    if (!window) return fail("cannot open a window");
    context = SDL_GL_CreateContext(window);
    if (!context) return fail("no OpenGL 3.3 core context");
    // The swap interval and glGetString below both act on the current context.
    SDL_GL_MakeCurrent(window, context);
    isFullscreen = coveringScreen = false;
    SetVSync(o.vsync && !offscreen);
    const GLubyte* name = glGetString(GL_RENDERER);
    glRenderer = name ? reinterpret_cast<const char*>(name) : "?";
    // An offscreen display takes the requested size as its drawable size instead of asking SDL for
    // it.
    if (offscreen) {
        drawableWidth = o.width;
        drawableHeight = o.height;
    } else {
        RefreshSize();
    }
    if (o.fullscreen && !offscreen) {
        // The window opens as a window first, so that it has a place to return to and so that a
        // window manager has framed it (which tells whether there is one, see SetFullscreen).
        for (int wait = 0; wait < 10 && !WindowManagerTakesFullscreen(); ++wait) {
            // Pumping lets SDL take in the frame the window manager reports. The loop waits ten
            // times 10 ms at most, then goes on and lets SetFullscreen cover the screen by hand.
            // On drivers other than x11 it ends at once.
            SDL_PumpEvents();
            if (!WindowManagerTakesFullscreen()) SDL_Delay(10);
        }
        SetFullscreen(true);
    }
    // The offscreen path has not gone through RefreshSize, so Screen gets its size here.
    Screen::SetSize(drawableWidth, drawableHeight);
    Debug::Log("display: " + driver + " video, " + glRenderer + ", " + std::to_string(drawableWidth) + "x" +
               std::to_string(drawableHeight));
    return true;
}

// Works on a display that is only partly open, and again after an earlier Close, because each
// handle is tested and then cleared. The context goes before the window it was made for.
void Display::Close() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    // The video subsystem stays up until the process ends: quitting it unloads the graphics
    // driver, which keeps a few allocations of its own that would then read as lost.
}

// On high-density screens the drawable has more pixels than the window has screen coordinates, so
// the size is asked of GL rather than of the window.
void Display::RefreshSize() {
    if (!window) return;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    Screen::SetSize(drawableWidth, drawableHeight);
}

bool Display::WindowManagerTakesFullscreen() const {
    if (driver != "x11") return true;
    // A window manager frames the window (and says how, in _NET_FRAME_EXTENTS); with none there
    // is nobody to carry out a full-screen request.
    int top = 0, left = 0, bottom = 0, right = 0;
    // When the borders cannot be read, a window manager is assumed and the ordinary full-screen
    // request is used.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return true;
    return top + left + bottom + right > 0;
}

// Does nothing offscreen, without a window, or when the state already matches. isFullscreen
// changes only at the end, so a switch that fails returns early, leaves the window state as it was
// and can be tried again.
void Display::SetFullscreen(bool on) {
    if (!window || offscreen || on == isFullscreen) return;
    if (on) {
        // The placement must be saved before anything is resized; afterwards SDL would report the
        // screen's own size.
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
        if (WindowManagerTakesFullscreen()) {
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                Debug::LogWarning(std::string("display: cannot switch to full screen: ") + SDL_GetError());
                return;
            }
        } else {
            SDL_Rect screen;
            // SDL gives a negative index when it cannot tell the window's display; the first
            // display is used then.
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) {
                Debug::LogWarning(std::string("display: cannot switch to full screen: ") + SDL_GetError());
                return;
            }
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            // Tells the way back to undo these three changes by hand, since SDL's full-screen flag
            // was not set on this path.
            coveringScreen = true;
        }
    } else if (coveringScreen) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.width, windowed.height);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        coveringScreen = false;
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // A window manager puts the window back by itself (moving it again would shift it by its
        // frame); a window opened full screen on a bare X server is put back here.
        const WindowSize now = windowSize();
        if (!(now == WindowSize{windowed.width, windowed.height})) {
            SDL_SetWindowSize(window, windowed.width, windowed.height);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
    }
    isFullscreen = on;
    // Updates the drawable size now instead of at the next size event, so that positions handled
    // later in the same pump are scaled correctly.
    RefreshSize();
    Debug::Log(std::string("display: ") + (on ? "full screen" : "windowed") + ", drawing " +
               std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight));
}

int Display::windowX() const {
    int x = 0;
    if (window) SDL_GetWindowPosition(window, &x, nullptr);
    return x;
}

int Display::windowY() const {
    int y = 0;
    if (window) SDL_GetWindowPosition(window, nullptr, &y);
    return y;
}

WindowSize Display::windowSize() const {
    WindowSize size;
    if (window) SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

// An interval of -1 syncs to the display but swaps a late frame at once instead of waiting for the
// next refresh. Where the driver refuses it, plain vsync is set.
void Display::SetVSync(bool on) {
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return; // adaptive where the driver has it
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// The queue is emptied even after a quit event, so events behind it still reach Input; the quit
// only changes the returned value.
bool Display::PumpEvents() {
    bool open = true;
    // SDL is told only when the wish changes, with cursorShown remembering the last state sent.
    if (window && !offscreen && Input::cursorVisible() != cursorShown) {
        cursorShown = Input::cursorVisible();
        SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
    }
    // Read for each event: a switch to or from full screen changes the sizes between events.
    auto toScreen = [&](int x, int y) {
        // Mouse events come in window coordinates with y down, while Input gets drawable pixels
        // with y up. In a 1280x720 window with a 2560x1440 drawable, (100, 50) becomes (200,
        // 1340). The lower limit of 1 avoids dividing by zero.
        int windowW = 1, windowH = 1;
        if (window) SDL_GetWindowSize(window, &windowW, &windowH);
        const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, windowW));
        const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, windowH));
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(drawableHeight) - static_cast<float>(y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for sizes set by the program as well as by the user, so one
            // case covers both.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocus) onFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && onFocus) onFocus(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // F11 or Alt+Return toggles full screen, and that press is not passed to Input.
            // Repeats are excluded so that holding the keys does not flip back and forth.
            if (down && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                SetFullscreen(!isFullscreen);
                break;
            }
            // Auto-repeat is dropped, so a held key is queued as one press.
            if (e.key.repeat) break;
            if (const KeyCode k = KeyFrom(e.key.keysym.sym); k != KeyCode::None) Input::QueueKey(k, down);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report a finger as a mouse; skipping those events keeps a touch from
            // being counted twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointerMove(toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break; // touches arrive as fingers
            // 0 is left, 1 is right, and every other button, side buttons included, arrives as 2.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::QueuePointerButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEWHEEL: Input::QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 with y down, so they need no window size: (0.5,
            // 0.25) on 1280x720 becomes (640, 540).
            const glm::vec2 p{e.tfinger.x * static_cast<float>(drawableWidth),
                              (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight)};
            const auto phase = e.type == SDL_FINGERDOWN ? Input::TouchPhase::Began
                               : e.type == SDL_FINGERUP ? Input::TouchPhase::Ended
                                                        : Input::TouchPhase::Moved;
            Input::QueueTouch(static_cast<long>(e.tfinger.fingerId), phase, p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends a controller's button and axis events only once it is opened. In this
            // event, which is a device index, as both calls here expect.
            if (SDL_GameControllerOpen(e.cdevice.which))
                Debug::Log(std::string("gamepad: ") + (SDL_GameControllerNameForIndex(e.cdevice.which)
                                                           ? SDL_GameControllerNameForIndex(e.cdevice.which)
                                                           : "unnamed"));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto b = PadButtonFrom(e.cbutton.button); b != Input::GamepadButton::Count)
                Input::QueueGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768 to 32767, so the lowest value lands slightly below -1; the
            // clamp below trims it. Triggers run from 0 to 1.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            using A = Input::GamepadAxis;
            A axis = A::Count;
            switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: axis = A::LeftX; break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                axis = A::LeftY;
                // SDL's stick y grows downward; negating it makes pushing up positive, here and
                // for the right stick.
                v = -v;
                break;
            case SDL_CONTROLLER_AXIS_RIGHTX: axis = A::RightX; break;
            case SDL_CONTROLLER_AXIS_RIGHTY:
                axis = A::RightY;
                v = -v;
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = A::LeftTrigger; break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = A::RightTrigger; break;
            default: break;
            }
            // Axes the switch does not know leave Count in place and are ignored.
            if (axis != A::Count) Input::QueueGamepadAxis(axis, std::clamp(v, -1.0f, 1.0f));
            break;
        }
        default: break;
        }
    }
    return open;
}

void Display::Present() {
    // An offscreen display has no visible window to swap; its frames are read back from
    // framebuffers.
    if (window && !offscreen) SDL_GL_SwapWindow(window);
}

} // namespace vq
