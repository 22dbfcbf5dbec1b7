#pragma once
// Helpers the cameras share: the chase camera's rig and lens, the glide (each frame
// q += clamp(p, 0, 1) * (goal - q)), the critically damped smoothing step of the garage's orbit
// camera, and the random picks of shots, end points and cars.

#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vq {

class ChaseCamera;
class Camera;

inline float GlideStep(float q, float goal, float p) { return q + std::clamp(p, 0.0f, 1.0f) * (goal - q); }
inline glm::vec3 GlideStep(const glm::vec3& q, const glm::vec3& goal, float p) {
    return q + std::clamp(p, 0.0f, 1.0f) * (goal - q);
}

/// One critically damped smoothing step of `current` toward `goal` over `dt` seconds, with
/// smoothing time `smoothTime` (seconds, at least 0.0001) and no speed limit; `velocity` carries
/// the state from step to step. It never passes the goal: a step that would pass it lands on
/// it and stops there (velocity 0). A step of 0 s changes nothing.
inline float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float k = omega * dt;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float c = current - goal;
    const float tmp = (velocity + omega * c) * dt;
    velocity = (velocity - omega * tmp) * e;
    float next = goal + (c + tmp) * e;
    if ((goal > current && next > goal) || (goal < current && next < goal)) {
        next = goal;
        velocity = 0;
    }
    return next;
}
/// The same step on each part of a vector; the test for passing the goal is made once, for the
/// whole vector.
inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& velocity, float smoothTime,
                            float dt) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float k = omega * dt;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const glm::vec3 c = current - goal;
    const glm::vec3 tmp = (velocity + omega * c) * dt;
    velocity = (velocity - omega * tmp) * e;
    glm::vec3 next = goal + (c + tmp) * e;
    if (glm::dot(goal - current, next - goal) > 0) {
        next = goal;
        velocity = glm::vec3(0);
    }
    return next;
}

/// A triangle wave: rises from 0 to `length` and falls back over each 2 x `length` of `t`
/// (0 for a length of 0 or less).
inline float PingPong(float t, float length) {
    if (!(length > 0)) return 0;
    const float period = 2 * length;
    const float repeated = std::clamp(t - std::floor(t / period) * period, 0.0f, period);
    return length - std::abs(repeated - length);
}

/// Yaw and pitch in degrees (yaw -180..180; pitch -90..90, positive looking down) of a rotation
/// made of a pitch about the object's own right axis, then a yaw about the world's up axis;
/// the roll is left out.
inline glm::vec2 YawPitchOf(const glm::quat& rotation) {
    const glm::vec3 f = rotation * glm::vec3(0, 0, 1);
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)))};
}
/// The rotation of yaw `yaw` and pitch `pitch` (degrees), roll 0.
inline glm::quat YawPitchRotation(float yaw, float pitch) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

/// The single chase camera of the scene (also while its object is off), or nullptr.
ChaseCamera* FindChaseCamera(World& world);
/// The field of view of the first camera under the chase camera's rig (its own value when it has none).
float ChaseFieldOfView(ChaseCamera& chase);
/// A whole number in lo..hi (both included), from one generator with a fixed seed that the cameras
/// share, so that a run repeats its picks.
int RandomInt(int lo, int hi);

} // namespace vq
