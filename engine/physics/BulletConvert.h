#pragma once
// Vectors between glm and Bullet, for the physics components.

#include <LinearMath/btVector3.h>

#include <glm/vec3.hpp>

namespace vq {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

} // namespace vq
