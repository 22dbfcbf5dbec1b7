/*
 * Keeps the screen's size, safe area, orientation and sleep time in one shared state that the
 * setters write and the getters read. SetSafeArea and SetCutOutInsets each clear the other's
 * value, so the last one called decides what safeArea returns.
 */
#include "engine/platform/Screen.h"

#include <glm/common.hpp>

#include <algorithm>

namespace vq::Screen {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    glm::vec4 safe{0, 0, 0, 0};
    glm::vec4 insets{0, 0, 0, 0}; // left, top, right, bottom
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleep = -1;
};
State& S() {
    static State s;
    return s;
}
} // namespace

int width() { return S().width; }
int height() { return S().height; }
glm::vec4 safeArea() {
    const State& s = S();
    if (s.insets != glm::vec4(0)) {
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        // On 1280x720, insets of 100 left and 20 bottom give {100, 20, 1180, 700}. The origin
        // stops one pixel short of the far edge, so a size of 1 still fits.
        const float x = std::min(s.insets.x, w - 1), y = std::min(s.insets.w, h - 1);
        return {x, y, std::max(1.0f, w - s.insets.x - s.insets.z), std::max(1.0f, h - s.insets.y - s.insets.w)};
    }
    if (s.safe.z <= 0 || s.safe.w <= 0) return {0, 0, s.width, s.height};
    return s.safe;
}
glm::vec4 cutOutInsets() { return S().insets; }
ScreenOrientation orientation() { return S().orientation; }
int sleepTimeout() { return S().sleep; }

void SetSize(int w, int h) {
    // safeArea relies on this minimum: it subtracts 1 from each side.
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}
void SetSafeArea(glm::vec4 area) {
    S().safe = area;
    S().insets = glm::vec4(0);
}
void SetCutOutInsets(glm::vec4 insets) {
    S().insets = glm::max(insets, glm::vec4(0));
    S().safe = glm::vec4(0);
}
void SetOrientation(ScreenOrientation o) { S().orientation = o; }
void SetSleepTimeout(int minutes) { S().sleep = minutes; }

} // namespace vq::Screen
