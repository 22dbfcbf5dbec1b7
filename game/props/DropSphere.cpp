#include "game/props/DropSphere.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace vq {

void DropSphere::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (GameObject* hidden = ball.Get()) hidden->SetActive(true);
    // Gone at the end of the frame: it fires once.
    world().Destroy(gameObject());
}

void DropSphere::Bind(Binder<DropSphere>& b) { b.Field("ball", &DropSphere::ball); }

} // namespace vq
