#pragma once
// A box-shaped collider.

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassDB.h"

#include <glm/vec3.hpp>

namespace vq {

/// A box of `size` (full extents, metres) around `center`.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<BoxCollider>& b);
};

} // namespace vq
