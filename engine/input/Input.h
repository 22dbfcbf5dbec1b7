#pragma once
// Keyboard state per frame: keys that went down, are held, or went up this frame. The window
// backend and headless scripts feed key events; the world takes them in at the start of a frame.

namespace vq {

enum class KeyCode {
    None, Escape, Return, Space, Tab, Backspace,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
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
/// Takes the queued events in as this frame's state (the world calls it at the start of a frame).
void BeginFrame();
/// Forgets all key state and queued events.
void Reset();
} // namespace Input

} // namespace vq
