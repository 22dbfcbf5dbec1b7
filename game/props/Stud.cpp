/*
 * Pulses the object's scale from each enabling on and leaves the effect of a contact to the shared
 * hazard functions, with one for solid collisions and another for trigger entries.
 */
#include "game/props/Stud.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "game/props/HazardContact.h"

namespace vq {

void Stud::OnEnable() {
    pulse.Kill(false);
    pulse = StartPulse(*transform(), startScale, duration, delay, ease, loopType);
}

void Stud::OnCollisionEnter(const Collision& collision) {
    // HazardTouched takes a reference, so a collision that carries no collider is dropped here.
    if (collision.collider) HazardTouched(*this, *collision.collider);
}

void Stud::OnTriggerEnter(Collider& other) { HazardEnteredZone(*this, other); }

void Stud::Bind(Binder<Stud>& b) {
    b.Field("delay", &Stud::delay);
    b.Field("duration", &Stud::duration);
    b.Field("finalPosition", &Stud::finalPosition);
    b.Field("ease", &Stud::ease);
    b.Field("loopType", &Stud::loopType);
    b.Field("pauseTime", &Stud::pauseTime);
    b.Field("startScale", &Stud::startScale);
}

} // namespace vq
