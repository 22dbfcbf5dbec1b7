/*
 * Activates the camera object directly, but switches it off only through OnCamera::Return, which
 * flies back first; without an OnCamera on it, Off_Camera leaves it active.
 */
#include "game/cameras/RandomCamera.h"

#include "engine/scene/GameObject.h"
#include "game/cameras/OnCamera.h"

namespace vq {

void RandomCamera::On_Camera() {
    if (cam) cam->SetActive(true);
}

void RandomCamera::Off_Camera() {
    if (!cam) return;
    if (auto* oc = cam->GetComponent<OnCamera>()) oc->Return();
}

void RandomCamera::Bind(Binder<RandomCamera>& b) {
    b.Field("cam", &RandomCamera::cam);
    b.Op("On_Camera", &RandomCamera::On_Camera);
    b.Op("Off_Camera", &RandomCamera::Off_Camera);
}

} // namespace vq
