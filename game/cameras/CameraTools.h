#pragma once
// Helpers the gameplay cameras share: the chase camera's rig and lens,
// the glide (each frame q += clamp(p, 0, 1) * (goal - q)), and the random picks of shots, end
// points and cars.

#include "engine/scene/World.h"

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

/// The single chase camera of the scene (also while its object is off), or nullptr.
ChaseCamera* FindChaseCamera(World& world);
/// The field of view of the first camera under the chase camera's rig (its own value when it has none).
float ChaseFieldOfView(ChaseCamera& chase);
/// A whole number in lo..hi (both included), from one generator with a fixed seed that the cameras
/// share, so that a run repeats its picks.
int RandomInt(int lo, int hi);

} // namespace vq
