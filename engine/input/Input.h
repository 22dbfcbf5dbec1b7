#pragma once
// Keyboard state per frame: keys that went down, are held, or went up this frame. The window
// backend and headless scripts feed key events; the world takes them in at the start of a frame.

#include <glm/vec2.hpp>

#include <vector>

namespace vq {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

namespace Input {
/// The key went down during this frame.
bool GetKeyDown(KeyCode key);
/// The key is held.
bool GetKey(KeyCode key);
/// The key went up during this frame.
bool GetKeyUp(KeyCode key);

/// Queues a press or release; it is seen from the next frame on.
void QueueKey(KeyCode key, bool down);
/// Whether the on-screen buttons show the keys that work them, in small print: a keyboard is
/// assumed at hand (the desktop, headless runs) until the player plays by touch. A touch hides
/// them, the next key press shows them again.
bool KeyHintsShown();
/// Takes the queued events in as this frame's state (the world calls it at the start of a frame).
void BeginFrame();
/// Forgets all key state and queued events.
void Reset();

// Pointer (mouse). Positions are screen pixels from the bottom-left corner.
glm::vec2 mousePosition();
/// Button 0 is the primary (left) button, 1 the secondary, 2 the middle one.
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
/// Wheel movement this frame (y positive away from the player).
glm::vec2 mouseScrollDelta();
void QueuePointerMove(glm::vec2 position);
void QueuePointerButton(int button, bool down, glm::vec2 position);
void QueueScroll(glm::vec2 delta);
/// Whether the pointer cursor shows over the game's window (it does until hidden); the window
/// backend follows this setting, headless runs only keep it.
bool cursorVisible();
void SetCursorVisible(bool visible);

// Touch.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    long fingerId = 0;
    glm::vec2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
};
int touchCount();
Touch GetTouch(int index);
const std::vector<Touch>& touches();
void QueueTouch(long fingerId, TouchPhase phase, glm::vec2 position);

// Gamepads, through SDL's controller mapping (Xbox-style names).
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
bool GetGamepadButtonDown(GamepadButton button);
bool GetGamepadButton(GamepadButton button);
bool GetGamepadButtonUp(GamepadButton button);
/// -1..1 for the sticks (y positive up), 0..1 for the triggers.
float GetGamepadAxis(GamepadAxis axis);
void QueueGamepadButton(GamepadButton button, bool down);
void QueueGamepadAxis(GamepadAxis axis, float value);
} // namespace Input

} // namespace vq
