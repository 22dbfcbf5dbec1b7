/*
 * Turns an object's pitch back to level a little each frame. Update splits the world rotation with
 * PitchYawRoll, moves only the pitch and rebuilds it with FromPitchYawRoll, so the two must keep
 * the same axes and order. lerpValue carries the progress between frames, and righting ends for
 * good once it reaches 1.
 */
#include "game/props/Lerp.h"

#include "engine/platform/Console.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

namespace vq {

namespace {
// Maps -10 to 350. A tiny negative value plus 360 can round to 360 itself, which the last test
// turns into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

glm::vec3 PitchYawRoll(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const float level = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    float pitch = std::atan2(-forward.y, level);
    float yaw = 0, roll = 0;
    // The yaw and roll terms shrink with the cosine of the pitch, so near vertical atan2 would be
    // fed little but rounding noise.
    if (level > 1e-5f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Nose straight down or up: yaw and roll turn about the same line; all of it goes to yaw.
        yaw = forward.y < 0 ? std::atan2(up.x, right.x) : std::atan2(-up.x, right.x);
    }
    // A quaternion cannot hold a quarter turn exactly: snap the read-back of one to it.
    const float quarter = glm::half_pi<float>();
    // Update tests for a pitch of exactly 90, which a read-back slightly off would miss.
    if (std::abs(std::abs(pitch) - quarter) < 2e-5f) pitch = std::copysign(quarter, pitch);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat FromPitchYawRoll(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Lerp::Update() {
    Transform& self = *transform();
    const glm::vec3 angles = PitchYawRoll(self.rotation());
    if (Debug::DebugOn()) {
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(angles.x),
                      static_cast<double>(angles.y), static_cast<double>(angles.z));
        Debug::LogDebug(text);
    }
    const float x = angles.x;
    // Pitch comes wrapped as 0..90 or 270..360, so a nose-up tilt of 10 reads 350 and is taken on
    // to 360, not back through 180.
    if (!(x > 5 && x < 355)) return;
    Debug::LogDebug("Condition true for x");
    float target = 0;
    if (x < 90) {
        Debug::LogDebug("Condition true for x agian");
        Debug::LogDebug("Lower true for x agian");
        target = 0;
    } else if (x > 90) {
        Debug::LogDebug("Condition true for x agian");
        Debug::LogDebug("Upper true for x agian");
        target = 360;
    } else {
        return;
    }
    if (lerpValue >= 1) {
        Debug::LogDebug("Lerp value for x is 1");
        return;
    }
    Debug::LogDebug("x is lerping");
    const double dt = world().time.deltaTime;
    // Each frame covers a fraction of the tilt left, so a paused frame would still creep on.
    if (dt <= 0) return;
    // The growing fraction applies to the tilt still left: with movementTime 5 and frames of 0.02
    // s, 40 degrees becomes 39.84, then about 39.52. A movementTime of 0 levels the object in one
    // frame.
    lerpValue += movementTime > 0 ? static_cast<float>(dt / static_cast<double>(movementTime)) : 1.0f;
    const float t = std::clamp(lerpValue, 0.0f, 1.0f);
    self.SetRotation(FromPitchYawRoll({x + t * (target - x), angles.y, angles.z}));
}

void Lerp::Bind(Binder<Lerp>& b) {
    b.Field("movementTime", &Lerp::movementTime).AtLeast(0);
    b.Field("lerpValue", &Lerp::lerpValue);
    b.Field("cube", &Lerp::cube);
    b.Field("startMarker", &Lerp::startMarker);
    b.Field("endMarker", &Lerp::endMarker);
    b.Field("speed", &Lerp::speed);
}

} // namespace vq
