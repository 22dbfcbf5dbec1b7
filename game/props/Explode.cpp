/*
 * Sets off an explosion once, when the component starts: it places a copy of the effect at its own
 * position, then pushes the bodies whose colliders overlap the radius. A missing effect does not
 * stop the push.
 */
#include "game/props/Explode.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace vq {

void Explode::Start() {
    const glm::vec3 at = transform()->position();
    if (!explosionEffect.empty() && world().assets())
        if (GameObject* fx = world().assets()->Instantiate(explosionEffect.path, world())) {
            fx->transform()->SetPosition(at);
            fx->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        }
    // Looked up after the effect, so a world without physics still shows the explosion.
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (!physics) return;
    for (Collider* c : physics->OverlapSphere(at, radius))
        if (auto* rb = c->gameObject()->GetComponent<Rigidbody>()) rb->AddExplosionForce(force, at, radius, 0.0f);
}

void Explode::Bind(Binder<Explode>& b) {
    b.Field("radius", &Explode::radius);
    b.Field("force", &Explode::force);
    b.Field("explosionEffect", &Explode::explosionEffect);
}

} // namespace vq
