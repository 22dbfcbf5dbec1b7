#include "game/props/Fan.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

namespace vq {

void Fan::Update() {
    const float degrees = speed * static_cast<float>(world().time.deltaTime);
    Transform& t = *transform();
    // Renormalised every frame, so that hours of turning do not wear the rotation out of shape.
    t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
}

void Fan::Bind(Binder<Fan>& b) { b.Field("speed", &Fan::speed); }

} // namespace vq
