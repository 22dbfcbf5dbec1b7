#pragma once
// Orbiting the shown vehicle by hand: a drag of the mouse or a finger on the 3D view, or the
// gamepad's right stick, turns the garage's orbit camera on the same object. Across the screen the
// yaw follows, up and down the pitch, within the orbit camera's pitch limits; the orbit camera's
// smoothing carries the motion. While the player orbits, the turntable (CemaraInGarage) holds
// still; after `resumeAfter` seconds without input it turns on from where the player left it.
//
// A drag that starts on the interface (a button, a panel: whatever takes the pointer in the
// interface's last layout) belongs to the interface and never orbits, wherever it goes after.
// Drags are measured in screen heights, so a swipe turns as far on every screen; the stick in
// degrees per second of game time, so the turn is the same at any frame rate.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace vq {

class GarageCameraDrag final : public Component {
public:
    float dragDegrees = 180;    // content; degrees of orbit per screen height dragged
    float stickDegrees = 120;   // content; degrees per second with the right stick pushed all the way
    float stickDeadZone = 0.2f; // content; stick deflection (0..1) that does not count
    float resumeAfter = 3;      // content; seconds, game time, without input before the turntable turns again

    void Update() override;
    void OnDisable() override;

    /// Whether the player holds the view (orbited and has not been idle for resumeAfter yet).
    bool orbiting() const { return holding; }

    static void Bind(Binder<GarageCameraDrag>& b);

private:
    /// This frame's turn asked by the mouse and the fingers on the 3D view, degrees (yaw, pitch).
    glm::vec2 PointerTurn();
    /// This frame's turn asked by the right stick, degrees (yaw, pitch).
    glm::vec2 StickTurn(float dt) const;
    /// Whether a pointer is held that started on the 3D view.
    bool Touching() const { return mouseDragging || finger != kNoFinger; }
    void Let();

    static constexpr long kNoFinger = -1000000;
    bool mouseDragging = false; // the primary button went down on the 3D view and is held
    glm::vec2 mouseLast{0, 0};
    long finger = kNoFinger; // the finger that drags, or none
    glm::vec2 fingerLast{0, 0};
    bool holding = false;
    float idle = 0; // s, game time, since the last input while holding
};

} // namespace vq
