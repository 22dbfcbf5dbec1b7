#pragma once
// Collision shapes on scene objects. A solid collider under a Rigidbody (on its object or below
// it) becomes part of that body; any other collider is a fixed shape that follows its transform.
// A trigger collider reports overlaps (OnTriggerEnter / Stay / Exit) and never pushes anything.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace vq {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // shape offset in the object's frame, metres

    /// The body this collider belongs to (nearest Rigidbody on this object or above), if any.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider() override;

    /// Rebuilds the shape after its size fields changed at run time.
    void Refresh();

    // Used by the physics world.
    /// A new shape in the object's frame, scaled by `scale` (the object's world scale).
    virtual btCollisionShape* CreateShape(const glm::vec3& scale) = 0;
    struct Native;
    Native* native = nullptr;
    uint64_t sequence = 0; // registration order, for fixed event and query order

protected:
    std::shared_ptr<PhysicsWorld> physics;
};

/// Binds the fields every collider has; each collider's Bind starts with it.
template <class T> void BindColliderFields(Binder<T>& b) {
    b.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    b.Field("center", static_cast<glm::vec3 T::*>(&Collider::center));
}

} // namespace vq
