#include "engine/platform/Screen.h"

#include <algorithm>

namespace vq::Screen {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    glm::vec4 safe{0, 0, 0, 0};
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
    if (s.safe.z <= 0 || s.safe.w <= 0) return {0, 0, s.width, s.height};
    return s.safe;
}
ScreenOrientation orientation() { return S().orientation; }
int sleepTimeout() { return S().sleep; }

void SetSize(int w, int h) {
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}
void SetSafeArea(glm::vec4 area) { S().safe = area; }
void SetOrientation(ScreenOrientation o) { S().orientation = o; }
void SetSleepTimeout(int minutes) { S().sleep = minutes; }

} // namespace vq::Screen
