#pragma once
// The rotation that faces along a direction, for anything that turns to look at something.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace vq {

/// Faces along `dir`; the identity for a direction too short to have one.
inline glm::quat LookRotation(const glm::vec3& dir) {
    const float len = glm::length(dir);
    if (len < 1e-5f) return {1, 0, 0, 0};
    const glm::vec3 f = dir / len;
    const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(f, up);
}

} // namespace vq
