/*
 * Keeps a collider registered with its world's physics while it is enabled. A set physics pointer
 * marks it as registered, so repeated disabling does nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace vq {

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    physics = PhysicsWorld::Acquire(world());
    physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics) physics->RemoveCollider(*this);
    physics.reset();
}

void Collider::OnDestroy() { OnDisable(); }
Collider::~Collider() {
    if (physics) physics->RemoveCollider(*this);
}

// Removing and adding again replaces the shape; a disabled collider needs nothing.
void Collider::Refresh() {
    if (!physics) return;
    physics->RemoveCollider(*this);
    physics->AddCollider(*this);
}

} // namespace vq
