#include "game/props/HazardContact.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/props/PropRandom.h"

namespace vq {

glm::vec3 DrawShove() {
    // Drawn in this order (a, b, then the sign pair), so that a seeded run repeats its shoves.
    const auto a = static_cast<float>(PropRandom::Int(10000, 11999));
    const auto b = static_cast<float>(PropRandom::Int(10000, 11999));
    switch (PropRandom::Int(0, 3)) {
    case 0: return {-a, 0, b};
    case 1: return {a, 0, b};
    case 2: return {a, 0, -b};
    default: return {-a, 0, -b};
    }
}

namespace {
void RemoveWithHolder(Component& hazard) {
    // A ball or a stud sits under a holder object, which goes with it.
    Transform* holder = hazard.transform()->parent();
    hazard.world().Destroy(holder ? holder->gameObject() : hazard.gameObject());
}
} // namespace

void HazardTouched(Component& hazard, const Collider& other) {
    const GameObject* touched = other.gameObject();
    if (touched->CompareTag("Player")) {
        // The car's body is on the touched object or above it.
        if (Rigidbody* body = other.attachedRigidbody()) body->AddForce(DrawShove(), ForceMode::Impulse);
    }
    if (touched->CompareTag("LevelFail")) RemoveWithHolder(hazard);
}

void HazardEnteredZone(Component& hazard, const Collider& zone) {
    if (zone.gameObject()->CompareTag("LevelFail")) RemoveWithHolder(hazard);
}

tween::Tween StartPulse(Transform& t, float startScale, float duration, float delay, tween::Ease ease,
                        tween::LoopType loopType) {
    return tween::Scale(t, startScale, duration).SetEase(ease).SetDelay(delay).SetLoops(-1, loopType);
}

} // namespace vq
