/*
 * Turns its object toward a target after the frame's updates, and can restore the local pose
 * captured in Awake.
 */
#include "packages/vehicle/CinematicCamera.h"

#include "engine/scene/LookRotation.h"
#include "engine/scene/Transform.h"

namespace vq {

void CinematicCamera::Awake() {
    startPosition = transform()->localPosition;
    startRotation = transform()->localRotation;
}

void CinematicCamera::LateUpdate() {
    // With no target the camera keeps its last rotation; its position is not touched here in
    // either case.
    if (Transform* t = target.Get()) transform()->SetRotation(LookRotation(t->position() - transform()->position()));
}

void CinematicCamera::ResetPosition() {
    transform()->localPosition = startPosition;
    transform()->localRotation = startRotation;
}

void CinematicCamera::Bind(Binder<CinematicCamera>& b) {
    b.Field("target", &CinematicCamera::target);
    b.Field("fieldOfView", &CinematicCamera::fieldOfView);
    b.Op("ResetPosition", &CinematicCamera::ResetPosition);
}

} // namespace vq
