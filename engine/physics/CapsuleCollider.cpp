/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vq {

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    const float along = s[axis];
    // A capsule has one radius, so the larger cross-axis scale wins.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = radius * across;
    // Bullet's height leaves out the caps: radius 0.5 and height 2 give 1. A height below the
    // diameter gives 0, a sphere.
    const float cylinder = std::max(0.0f, height * along - 2 * r);
    if (axis == 0) return new btCapsuleShapeX(r, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

void CapsuleCollider::Bind(Binder<CapsuleCollider>& b) {
    BindColliderFields(b);
    b.Field("radius", &CapsuleCollider::radius).Above(0);
    b.Field("height", &CapsuleCollider::height).AtLeast(0);
    b.Field("direction", &CapsuleCollider::direction).AtLeast(0).AtMost(2);
}

} // namespace vq
