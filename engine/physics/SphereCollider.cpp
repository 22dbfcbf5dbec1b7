/*
 * Builds a Bullet sphere from the radius times the largest absolute scale: radius 0.5 at scale (1,
 * -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vq {

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    return new btSphereShape(radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::Bind(Binder<SphereCollider>& b) {
    BindColliderFields(b);
    b.Field("radius", &SphereCollider::radius).Above(0);
}

} // namespace vq
