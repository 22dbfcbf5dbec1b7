#include "game/props/RayCast.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Console.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace vq {

void RayCast::Update() {
    const Transform& t = *transform();
    const glm::quat r = t.rotation();
    const glm::vec3 origin = t.position();
    const glm::vec3 down = r * glm::vec3(0, -1, 0);
    const glm::vec3 diagonal = r * glm::vec3(-1, 0, 1); // forward minus right
    RaycastHit hit;
    // Both rays are cast every frame, the down ray first.
    const bool downHit = Physics::Raycast(world(), origin, down, hit, raycastLenght);
    const bool diagonalHit = Physics::Raycast(world(), origin, diagonal, hit, raycastLenght);
    // The sensor as a whole: it shakes when it first meets something and is re-armed only once
    // both rays miss, so that one ray on the road and the other in the air shake only once.
    if (downHit || diagonalHit) {
        if (!once) ShakeOnce();
    } else {
        once = false;
    }
}

void RayCast::ShakeOnce() {
    if (const Transform* from = fromPosition.Get())
        CameraShaker::ShakeAllFrom(world(), shakePreset, from->position(), fromPositionDistance);
    else CameraShaker::ShakeAll(world(), shakePreset);
    once = true;
    Debug::LogDebug("On the road again");
}

void RayCast::Bind(Binder<RayCast>& b) {
    b.Field("raycastLenght", &RayCast::raycastLenght);
    b.Field("shakePreset", &RayCast::shakePreset);
    b.Field("fromPosition", &RayCast::fromPosition);
    b.Field("fromPositionDistance", &RayCast::fromPositionDistance);
    b.Field("once", &RayCast::once);
    b.Op("ShakeOnce", &RayCast::ShakeOnce);
}

} // namespace vq
