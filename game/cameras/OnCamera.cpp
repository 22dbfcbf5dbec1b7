/*
 * Flies a camera out from the chase camera and back, with the flag s choosing the leg: OnEnable
 * sets it for the way out, Return clears it for the way back. Position and field of view run on
 * separate counters, timed by movementTime and cameraTime. On the way back the object is switched
 * off by the delayed Off or by revLerp reaching 1, whichever comes first.
 */
#include "game/cameras/OnCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LookRotation.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"

namespace vq {

Camera* OnCamera::Lens() const { return gameObject()->GetComponent<Camera>(); }

void OnCamera::OnEnable() {
    s = true;
    ChaseCamera* chase = FindChaseCamera(world());
    if (chase) transform()->SetPosition(chase->transform()->position());
    if (CarController* car = world().FindObjectOfType<CarController>()) target = car->transform();
    // An empty list gives index 0, which the bounds check in Update then turns down.
    i = endPos.empty() ? 0 : RandomInt(0, static_cast<int>(endPos.size()) - 1);
    if (Camera* c = Lens()) {
        // Saved before the chase camera's value overwrites it; it is the goal of the opening zoom
        // and what OnDisable puts back.
        fov = c->fieldOfView;
        if (chase) c->fieldOfView = ChaseFieldOfView(*chase);
    }
    fovLerping = true;
}

void OnCamera::Update() {
    const float dt = static_cast<float>(world().time.deltaTime);
    Transform* self = transform();
    if (target) self->SetRotation(LookRotation(target->position() - self->position()));
    ChaseCamera* chase = FindChaseCamera(world());
    if (s && lerpValue < 1) {
        lerpValue += dt / movementTime;
        const size_t k = static_cast<size_t>(i);
        if (k < endPos.size() && endPos[k])
            self->SetPosition(GlideStep(self->position(), endPos[k]->position(), lerpValue));
    }
    if (!s) {
        if (revLerp < 1) {
            revLerp += dt / movementTime;
            if (chase) self->SetPosition(GlideStep(self->position(), chase->transform()->position(), revLerp));
        } else {
            gameObject()->SetActive(false);
        }
    }
    Camera* c = Lens();
    if (fovLerping) {
        if (fov_lerpValue < 1) {
            fov_lerpValue += dt / cameraTime;
            if (c) c->fieldOfView = GlideStep(c->fieldOfView, fov, fov_lerpValue);
        } else {
            fovLerping = false;
        }
    }
    // Runs after the opening zoom, so when both are active it continues from the value just
    // written above.
    if (rev_fov && rev_fov_lerpValue < 1) {
        rev_fov_lerpValue += dt / cameraTime;
        if (c && chase) c->fieldOfView = GlideStep(c->fieldOfView, ChaseFieldOfView(*chase), rev_fov_lerpValue);
    }
}

void OnCamera::OnDisable() {
    world().time.timeScale = 1;
    s = false;
    // Puts the lens's own value back even in mid-zoom, since the next OnEnable reads fov from the
    // lens again.
    if (Camera* c = Lens()) c->fieldOfView = fov;
}

void OnCamera::Return() {
    s = false;
    rev_fov = true;
    Invoke("Off", 1);
}

void OnCamera::Off() { gameObject()->SetActive(false); }

void OnCamera::Bind(Binder<OnCamera>& b) {
    b.Field("endPos", &OnCamera::endPos);
    b.Field("movementTime", &OnCamera::movementTime);
    b.Field("cameraTime", &OnCamera::cameraTime);
    b.Op("Return", &OnCamera::Return);
    b.Op("Off", &OnCamera::Off);
}

} // namespace vq
