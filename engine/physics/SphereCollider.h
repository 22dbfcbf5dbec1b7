#pragma once
// A sphere-shaped collider; a scaled object keeps it round, at its largest scale.

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassDB.h"

#include <glm/vec3.hpp>

namespace vq {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<SphereCollider>& b);
};

} // namespace vq
