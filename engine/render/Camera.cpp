/*
 * Picks the camera a world is drawn through and turns its Transform and lens fields into view and
 * projection matrices.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vq {

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    // The strict comparison means that, among enabled cameras of equal depth, the first one in the
    // list stays chosen.
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    const glm::vec3 eye = t->position();
    // lookAt wants a target point, not a direction, hence the eye added to forward.
    return glm::lookAt(eye, eye + t->forward(), t->up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::Bind(Binder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView);
    b.Field("nearClipPlane", &Camera::nearClipPlane);
    b.Field("farClipPlane", &Camera::farClipPlane);
    b.Field("depth", &Camera::depth);
    b.Field("motionBlur", &Camera::motionBlur);
}

} // namespace vq
