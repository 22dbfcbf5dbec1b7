#pragma once
// The screen the game draws on: its size in pixels, the safe area (clear of notches and rounded
// corners; the whole screen on a desktop) and the orientation. The window backend keeps it up to
// date; headless runs see a 1280x720 landscape screen unless told otherwise.
//
// A desktop run can pretend to be a phone with a cut-out: SetCutOutInsets gives the unsafe bands
// along each edge in pixels, and the safe area follows the screen's size from then on (a resized
// window keeps its bands). The renderer draws such a simulated cut-out over the frame.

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
/// Pass a zero-size rectangle to use the whole screen again. Ends a simulated cut-out.
void SetSafeArea(glm::vec4 area);
/// A simulated cut-out: insets in pixels from the left, top, right and bottom edges (x, y, z, w),
/// each 0 or more; all zero ends it. Replaces a safe area set by SetSafeArea. Where a screen is
/// too small for the insets, the safe area keeps at least one pixel each way.
void SetCutOutInsets(glm::vec4 leftTopRightBottom);
/// The simulated cut-out's insets; all zero when there is none.
glm::vec4 cutOutInsets();
void SetOrientation(ScreenOrientation o);
void SetSleepTimeout(int minutes);
} // namespace Screen

} // namespace vq
