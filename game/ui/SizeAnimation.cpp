/*
 * Scales a widget by a fixed step per frame once the delayed Initialize has set `mStart`;
 * `isMaxSize` picks the heartbeat's direction.
 */
#include "game/ui/SizeAnimation.h"

#include "engine/scene/Transform.h"

namespace vq {

void SizeAnimation::OnEnable() {
    Invoke("Initialize", startDelay);
    // Zeroed at once, not after `startDelay`, so the widget has no size during the wait.
    if (animationState == state::POPUP) transform()->localScale = glm::vec3(0.0f);
}

void SizeAnimation::Update() {
    if (!mStart) return;
    if (animationState == state::POPUP) PopUp();
    else if (isMaxSize) GoLow();
    else GoHigh();
}

void SizeAnimation::PopUp() {
    glm::vec3& s = transform()->localScale;
    s += glm::vec3(speed);
    if (s.x > maxSize) mStart = false; // it stops just above maxSize
}

void SizeAnimation::GoLow() {
    glm::vec3& s = transform()->localScale;
    s += glm::vec3(speed);
    // Only x is tested, though the step goes to all three axes.
    if (s.x > maxSize) isMaxSize = false;
}

void SizeAnimation::GoHigh() {
    glm::vec3& s = transform()->localScale;
    s -= glm::vec3(speed);
    // At the defaults a heartbeat from scale 1 first shrinks to 0.995, which is already at or
    // below `minSize`, so the next frame grows.
    if (s.x <= minSize) isMaxSize = true;
}

void SizeAnimation::Bind(Binder<SizeAnimation>& b) {
    b.Field("startDelay", &SizeAnimation::startDelay);
    b.Field("minSize", &SizeAnimation::minSize);
    b.Field("maxSize", &SizeAnimation::maxSize);
    b.Field("speed", &SizeAnimation::speed);
    b.Field("animationState", &SizeAnimation::animationState);
    b.Op("Initialize", &SizeAnimation::Initialize);
    b.Op("PopUp", &SizeAnimation::PopUp);
    b.Op("GoLow", &SizeAnimation::GoLow);
    b.Op("GoHigh", &SizeAnimation::GoHigh);
}

} // namespace vq
