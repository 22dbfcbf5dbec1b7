/*
 * Throws a ball down and pulses its size while it is enabled, and hands its contacts to the shared
 * hazard functions. Enabling tries the throw at once; if the body is not simulated yet,
 * throwPending carries it over to the physics steps, which retry until it succeeds. Disabling
 * drops a pending throw and kills the pulse.
 */
#include "game/props/Ball.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/props/HazardContact.h"

namespace vq {

void Ball::OnEnable() {
    throwPending = !Throw();
    t = StartPulse(*transform(), startScale, duration, delay, ease, loopType);
}

void Ball::FixedUpdate() {
    if (throwPending) throwPending = !Throw();
}

void Ball::OnDisable() {
    throwPending = false;
    t.Kill(false);
}

void Ball::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) HazardTouched(*this, *collision.collider);
}

// Fail zones are triggers: a ball falls into them rather than onto them.
void Ball::OnTriggerEnter(Collider& other) { HazardEnteredZone(*this, other); }

bool Ball::Throw() {
    Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
    if (!body) return true; // nothing to throw
    if (!body->nativeBody()) return false;
    body->AddForce({0, -kThrowImpulse, 0}, ForceMode::Impulse);
    glm::vec3 v = body->velocity();
    // From rest, the impulse gives a 1000 kg ball 50 m/s, cut here to 35; a 2000 kg ball gets 25
    // and keeps it.
    if (v.y < -kMaxThrowSpeed) {
        v.y = -kMaxThrowSpeed;
        body->SetVelocity(v);
    }
    return true;
}

void Ball::Bind(Binder<Ball>& b) {
    b.Field("delay", &Ball::delay);
    b.Field("duration", &Ball::duration);
    b.Field("finalPosition", &Ball::finalPosition);
    b.Field("ease", &Ball::ease);
    b.Field("loopType", &Ball::loopType);
    b.Field("pauseTime", &Ball::pauseTime);
    b.Field("startScale", &Ball::startScale);
    b.Field("first", &Ball::first);
}

} // namespace vq
