#include "engine/input/Input.h"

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
};
State& GetState() {
    static State state;
    return state;
}
size_t Index(KeyCode key) { return static_cast<size_t>(key) < keyCount ? static_cast<size_t>(key) : 0; }
} // namespace

bool GetKeyDown(KeyCode key) { return GetState().down[Index(key)]; }
bool GetKey(KeyCode key) { return GetState().held[Index(key)]; }
bool GetKeyUp(KeyCode key) { return GetState().up[Index(key)]; }

void QueueKey(KeyCode key, bool down) { GetState().queued.emplace_back(key, down); }

void BeginFrame() {
    State& s = GetState();
    s.down.fill(false);
    s.up.fill(false);
    for (auto [key, pressed] : s.queued) {
        const size_t i = Index(key);
        if (pressed && !s.held[i]) s.down[i] = true;
        if (!pressed && s.held[i]) s.up[i] = true;
        s.held[i] = pressed;
    }
    s.queued.clear();
}

void Reset() { GetState() = State{}; }

} // namespace vq::Input
