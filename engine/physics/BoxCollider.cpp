/*
 * Builds Bullet's box shape from the scaled size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace vq {

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) {
    // btBoxShape takes half extents: size 2 at scale -3 gives 3.
    return new btBoxShape(ToBt(glm::abs(size * scale) * 0.5f));
}

void BoxCollider::Bind(Binder<BoxCollider>& b) {
    BindColliderFields(b);
    b.Field("size", &BoxCollider::size).AtLeast(0);
}

} // namespace vq
