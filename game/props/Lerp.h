#pragma once
// Tilt righting: brings an object's pitch back to level, once in its life.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vq {

class Transform;

/// While the object's pitch is tilted more than 5 degrees, eases it back to level over
/// `movementTime` seconds of tilted frames. `lerpValue` is never reset, so once those seconds
/// have been spent every later tilt is left as it is. A pitch of exactly 90 degrees (nose straight
/// down) has no side to fall back to and is left alone.
class Lerp final : public Component {
public:
    float movementTime = 5; // content; seconds over which the righting runs, game time
    float lerpValue = 0;    // progress of the righting, never reset
    // Scene settings the content carries; the righting reads none of them.
    Handle<GameObject> cube;
    Handle<Transform> startMarker;
    Handle<Transform> endMarker;
    float speed = 2;
    glm::vec3 newPosition{0.0f};
    glm::vec3 setRotation{0.0f};
    glm::vec3 m{2.0f, 0.0f, 0.0f};
    bool setPosition = true;

    void Update() override;

    static void Bind(Binder<Lerp>& b);
};

/// Euler angles of a world rotation in degrees, each 0 to 360: pitch about X (-90..90 folded in,
/// positive tips the nose down), yaw about Y, roll about Z, applied roll first, yaw last.
glm::vec3 PitchYawRoll(const glm::quat& rotation);
/// The world rotation of those angles.
glm::quat FromPitchYawRoll(const glm::vec3& degrees);

} // namespace vq
