/*
 * Collects input events between frames and turns them into state that stays steady while a frame
 * runs. The Queue functions append to lists in one shared State; BeginFrame replays those lists in
 * order, works out which keys and buttons changed, and empties them. The getters then read the
 * result, so an event shows only after the next BeginFrame. Gamepad axes, cursor visibility and
 * the key-hint flag are the exceptions: they change at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace vq::Input {

namespace {
constexpr size_t keyCount = static_cast<size_t>(KeyCode::Count);
struct State {
    std::array<bool, keyCount> held{};
    std::array<bool, keyCount> down{};
    std::array<bool, keyCount> up{};
    std::vector<std::pair<KeyCode, bool>> queued;

    glm::vec2 mouse{0, 0};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 scroll{0, 0};
    // Moves and button changes share one queue, so their relative order survives until BeginFrame
    // replays them.
    struct PointerEvent {
        int button; // -1: a move
        bool down;
        glm::vec2 position;
    };
    std::vector<PointerEvent> pointerQueue;
    glm::vec2 scrollQueued{0, 0};
    bool cursorShown = true;

    std::vector<Touch> touches;
    std::vector<Touch> touchQueue;

    static constexpr size_t padButtons = static_cast<size_t>(GamepadButton::Count);
    std::array<bool, padButtons> padHeld{}, padDown{}, padUp{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    std::vector<std::pair<GamepadButton, bool>> padQueue;

    bool playedByTouch = false; // the last press was a touch, not a key
};
// Built on first use, so input can be queued or read without any setup call.
State& GetState() {
    static State state;
    return state;
}
// An out-of-range key falls back to slot 0, KeyCode::None, which keeps the array access in bounds.
size_t Index(KeyCode key) { return static_cast<size_t>(key) < keyCount ? static_cast<size_t>(key) : 0; }
} // namespace

bool GetKeyDown(KeyCode key) { return GetState().down[Index(key)]; }
bool GetKey(KeyCode key) { return GetState().held[Index(key)]; }
bool GetKeyUp(KeyCode key) { return GetState().up[Index(key)]; }

void QueueKey(KeyCode key, bool down) {
    State& s = GetState();
    s.queued.emplace_back(key, down);
    // Only a press brings the key hints back; a release leaves the flag as the last touch or press
    // set it.
    if (down) s.playedByTouch = false;
}

bool KeyHintsShown() { return !GetState().playedByTouch; }

void BeginFrame() {
    State& s = GetState();
    s.down.fill(false);
    s.up.fill(false);
    for (auto [key, pressed] : s.queued) {
        const size_t i = Index(key);
        // Edges are judged against the state as it stands at this point in the queue. A press and
        // release queued together set both down and up and leave the key not held, so a quick tap
        // is still seen. A repeated press of a held key sets no new down.
        if (pressed && !s.held[i]) s.down[i] = true;
        if (!pressed && s.held[i]) s.up[i] = true;
        s.held[i] = pressed;
    }
    s.queued.clear();

    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    for (const auto& e : s.pointerQueue) {
        s.mouse = e.position;
        // The position is already taken, so a move (button -1) or an extra button still updates
        // the mouse but touches no button state.
        if (e.button < 0 || e.button > 2) continue;
        const size_t b = static_cast<size_t>(e.button);
        if (e.down && !s.mouseHeld[b]) s.mouseDown[b] = true;
        if (!e.down && s.mouseHeld[b]) s.mouseUp[b] = true;
        s.mouseHeld[b] = e.down;
    }
    s.pointerQueue.clear();
    // Scroll is a sum for one frame: two queued steps of (0, 1) read as (0, 2), then as zero a
    // frame later.
    s.scroll = s.scrollQueued;
    s.scrollQueued = {0, 0};

    // Touches that ended last frame are gone; the others stay stationary unless they moved.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // This must follow the removal above. Done first, it would overwrite Ended and Canceled, and
    // lifted fingers would stay in the list.
    for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;
    for (const Touch& q : s.touchQueue) {
        auto it =
            std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == q.fingerId; });
        if (it == s.touches.end()) {
            s.touches.push_back(q);
        } else {
            it->position = q.position;
            // A touch that began this frame keeps saying so until the frame after.
            if (!(it->phase == TouchPhase::Began && q.phase == TouchPhase::Moved)) it->phase = q.phase;
        }
    }
    s.touchQueue.clear();

    s.padDown.fill(false);
    s.padUp.fill(false);
    for (auto [button, pressed] : s.padQueue) {
        const size_t i = static_cast<size_t>(button);
        // Queued buttons are unchecked until here; an out-of-range one is dropped rather than
        // mapped to another slot as keys are.
        if (i >= State::padButtons) continue;
        if (pressed && !s.padHeld[i]) s.padDown[i] = true;
        if (!pressed && s.padHeld[i]) s.padUp[i] = true;
        s.padHeld[i] = pressed;
    }
    s.padQueue.clear();
}

glm::vec2 mousePosition() { return GetState().mouse; }
bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && GetState().mouseDown[static_cast<size_t>(b)]; }
bool GetMouseButton(int b) { return b >= 0 && b < 3 && GetState().mouseHeld[static_cast<size_t>(b)]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && GetState().mouseUp[static_cast<size_t>(b)]; }
glm::vec2 mouseScrollDelta() { return GetState().scroll; }
void QueuePointerMove(glm::vec2 position) { GetState().pointerQueue.push_back({-1, false, position}); }
void QueuePointerButton(int button, bool down, glm::vec2 position) {
    GetState().pointerQueue.push_back({button, down, position});
}
void QueueScroll(glm::vec2 delta) { GetState().scrollQueued += delta; }
bool cursorVisible() { return GetState().cursorShown; }
void SetCursorVisible(bool visible) { GetState().cursorShown = visible; }

int touchCount() { return static_cast<int>(GetState().touches.size()); }
// An index out of range gives a default Touch, whose phase is Began, so callers should check
// touchCount first.
Touch GetTouch(int index) {
    const auto& t = GetState().touches;
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}
// Refers to the live list, which BeginFrame and Reset change; copy it to keep touches across
// frames.
const std::vector<Touch>& touches() { return GetState().touches; }
void QueueTouch(long fingerId, TouchPhase phase, glm::vec2 position) {
    State& s = GetState();
    s.touchQueue.push_back({fingerId, position, phase});
    if (phase == TouchPhase::Began) s.playedByTouch = true;
}

bool GetGamepadButtonDown(GamepadButton b) {
    const size_t i = static_cast<size_t>(b);
    return i < State::padButtons && GetState().padDown[i];
}
bool GetGamepadButton(GamepadButton b) {
    const size_t i = static_cast<size_t>(b);
    return i < State::padButtons && GetState().padHeld[i];
}
bool GetGamepadButtonUp(GamepadButton b) {
    const size_t i = static_cast<size_t>(b);
    return i < State::padButtons && GetState().padUp[i];
}
float GetGamepadAxis(GamepadAxis a) {
    const size_t i = static_cast<size_t>(a);
    return i < GetState().axes.size() ? GetState().axes[i] : 0.0f;
}
void QueueGamepadButton(GamepadButton b, bool down) { GetState().padQueue.emplace_back(b, down); }
// Written straight into the state and left alone by BeginFrame, so an axis keeps its last value
// until a new one arrives.
void QueueGamepadAxis(GamepadAxis a, float value) {
    const size_t i = static_cast<size_t>(a);
    if (i < GetState().axes.size()) GetState().axes[i] = value;
}

// Also shows the cursor and the key hints again, as both are part of State.
void Reset() { GetState() = State{}; }

} // namespace vq::Input
