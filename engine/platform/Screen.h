#pragma once
// The screen the game draws on: its size in pixels, the safe area (clear of notches and rounded
// corners; the whole screen on a desktop) and the orientation. The window backend keeps it up to
// date; headless runs see a 1280x720 landscape screen unless told otherwise.

#include <glm/vec4.hpp>

namespace vq {

enum class ScreenOrientation { AutoRotation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

namespace Screen {
int width();
int height();
/// x, y (from the bottom-left corner), width, height in pixels.
glm::vec4 safeArea();
ScreenOrientation orientation();
/// Minutes of idle before the screen sleeps; negative: never.
int sleepTimeout();

void SetSize(int width, int height);
/// Pass a zero-size rectangle to use the whole screen again.
void SetSafeArea(glm::vec4 area);
void SetOrientation(ScreenOrientation o);
void SetSleepTimeout(int minutes);
} // namespace Screen

} // namespace vq
