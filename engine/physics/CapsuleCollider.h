#pragma once
// A capsule-shaped collider.

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassDB.h"

#include <glm/vec3.hpp>

namespace vq {

/// A capsule along the axis `direction` (0 = X, 1 = Y, 2 = Z); `height` includes the end caps.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<CapsuleCollider>& b);
};

} // namespace vq
