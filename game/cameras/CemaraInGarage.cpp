#include "game/cameras/CemaraInGarage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/VehicleSelCameraHandler.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vq {

void CemaraInGarage::Start() {
    begun = true;
    StartCoroutine(CR_TakeOver());
}

void CemaraInGarage::OnEnable() {
    if (!begun) return; // the first showing: Start begins it
    // The garage is shown again: it starts over as with new components (the sequence of the
    // last showing stopped when the rig was switched off).
    holding = waited = rotate = false;
    if (VehicleSelCameraHandler* orbit = Orbit()) {
        orbit->Restart();
        orbit->SetEnabled(true);
    }
    StartCoroutine(CR_TakeOver());
}

void CemaraInGarage::FixedUpdate() {
    if (rotate) {
        // About the upright axis through the rig's origin, not the rig's own tilted up axis: a
        // turn about that would tip the orbit by the pitch and take the lens below the car.
        Transform* rig = transform();
        const float degrees = speed * static_cast<float>(world().time.deltaTime);
        rig->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * rig->rotation());
    }
    const float bound = std::abs(maxSpeed);
    speed = std::max(-bound, std::min(speed, bound));
}

void CemaraInGarage::OnDisable() {
    // The rig is switched off with the garage; an orbit camera the turntable had switched off
    // hears nothing of it, so the cursor is given back here.
    if (gameObject()->activeInHierarchy()) return;
    if (VehicleSelCameraHandler* orbit = Orbit()) orbit->GiveBackCursor();
}

void CemaraInGarage::Hold() {
    holding = true;
    rotate = false;
    VehicleSelCameraHandler* orbit = Orbit();
    if (orbit && !orbit->enabled()) {
        orbit->FollowPose();
        orbit->SetEnabled(true);
    }
}

void CemaraInGarage::Release() {
    if (!holding) return;
    holding = false;
    if (waited) TakeOver();
}

Task CemaraInGarage::CR_TakeOver() {
    co_await WaitSeconds(wait);
    waited = true;
    if (!holding) TakeOver();
}

void CemaraInGarage::TakeOver() {
    rotate = true;
    if (VehicleSelCameraHandler* orbit = Orbit()) orbit->SetEnabled(false);
}

VehicleSelCameraHandler* CemaraInGarage::Orbit() const { return gameObject()->GetComponent<VehicleSelCameraHandler>(); }

void CemaraInGarage::Bind(Binder<CemaraInGarage>& b) {
    b.Field("speed", &CemaraInGarage::speed);
    b.Field("wait", &CemaraInGarage::wait).AtLeast(0);
    b.Field("rotate", &CemaraInGarage::rotate);
    b.Field("maxSpeed", &CemaraInGarage::maxSpeed).AtLeast(0);
    b.Field("maxReachTime", &CemaraInGarage::maxReachTime);
    b.Op("Hold", &CemaraInGarage::Hold);
    b.Op("Release", &CemaraInGarage::Release);
}

} // namespace vq
