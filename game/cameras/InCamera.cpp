/*
 * Takes over the chase camera's pose and field of view when enabled, then moves toward endPos one
 * step per frame until lerpValue reaches 1. Each step starts from the object's present pose, so no
 * start pose is stored. While endPos is unset, lerpValue stands still and the glide waits.
 */
#include "game/cameras/InCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"
#include "packages/vehicle/ChaseCamera.h"

#include <cmath>

namespace vq {

void InCamera::OnEnable() {
    if (ChaseCamera* chase = FindChaseCamera(world())) {
        transform()->SetPosition(chase->transform()->position());
        transform()->SetRotation(chase->transform()->rotation());
        if (Camera* c = gameObject()->GetComponent<Camera>()) c->fieldOfView = ChaseFieldOfView(*chase);
    }
    lerpValue = 0;
}

void InCamera::Update() {
    if (lerpValue >= 1 || !endPos) return;
    // At the default movementTime of 20, a 0.1 s frame adds 0.005.
    lerpValue += static_cast<float>(world().time.deltaTime) / movementTime;
    Transform* self = transform();
    self->SetPosition(GlideStep(self->position(), endPos->position(), lerpValue));
    // Angles as plain numbers 0..360: no wrap-around.
    auto wrap360 = [](glm::vec3 e) {
        for (int k = 0; k < 3; ++k) {
            e[k] = std::fmod(e[k], 360.0f);
            // fmod keeps the sign of its input: -30 comes through as -30 and becomes 330 here.
            if (e[k] < 0) e[k] += 360.0f;
        }
        return e;
    };
    const glm::vec3 from = wrap360(glm::degrees(glm::eulerAngles(self->rotation())));
    const glm::vec3 to = wrap360(glm::degrees(glm::eulerAngles(endPos->rotation())));
    self->SetRotation(glm::quat(glm::radians(GlideStep(from, to, lerpValue))));
}

void InCamera::Bind(Binder<InCamera>& b) {
    b.Field("movementTime", &InCamera::movementTime);
    b.Field("endPos", &InCamera::endPos);
}

} // namespace vq
