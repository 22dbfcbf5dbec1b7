/*
 * Ties a component's settings to a Bullet body and passes forces and velocities on to it. OnEnable
 * acquires a shared PhysicsWorld and adds the body, and OnDisable undoes both. Without a native
 * body, pose reads fall back to the transform, velocities read as zero, and forces and velocity
 * changes are dropped. The mass, kinematic and constraint setters store their value first, then
 * pass it on if a world is held.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace vq {

void Rigidbody::OnEnable() {
    physics = PhysicsWorld::Acquire(world());
    physics->AddBody(*this);
    physics->ApplyConstraints(*this);
}

void Rigidbody::OnDisable() {
    // Removal comes before the reset, since dropping this shared pointer may destroy the world. A
    // second call finds it null and does nothing, so OnDestroy may follow a disable.
    if (physics) physics->RemoveBody(*this);
    physics.reset();
}

void Rigidbody::OnDestroy() { OnDisable(); }
Rigidbody::~Rigidbody() {
    if (physics) physics->RemoveBody(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    // Stored even while no world is held, so that OnEnable can apply it later.
    frozen = c;
    WakeUp();
    if (physics) physics->ApplyConstraints(*this);
}

void Rigidbody::SetKinematic(bool value) {
    isKinematic = value;
    if (physics) physics->ApplyMassAndGravity(*this);
}

void Rigidbody::SetMass(float kg) {
    mass = kg;
    if (physics) physics->ApplyMassAndGravity(*this);
}

glm::vec3 Rigidbody::position() const {
    // Bullet's origin is the centre of mass, so the offset is turned into world axes and taken
    // off: origin (0, 2, 0), no rotation and centerOfMass (0, -0.5, 0) give (0, 2.5, 0).
    if (btRigidBody* b = nativeBody()) return ToGlm(b->getWorldTransform().getOrigin()) - rotation() * centerOfMass;
    return transform()->position();
}

glm::quat Rigidbody::rotation() const {
    if (btRigidBody* b = nativeBody()) return ToGlm(b->getWorldTransform().getRotation());
    return transform()->rotation();
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = nativeBody();
    return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (btRigidBody* b = nativeBody()) {
        // The factor cancels motion along axes where it is 0. Activation must follow, because
        // Bullet does not move a sleeping body.
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = nativeBody();
    return b ? ToGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* b = nativeBody()) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = nativeBody();
    if (!b || isKinematic) return;
    b->activate(true);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    // Multiplying by mass cancels Bullet's division by it: 3 m/s^2 on 2 kg is sent as 6 N.
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(ToBt(force * mass)); break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = nativeBody();
    if (!b || isKinematic) return;
    b->activate(true);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(ToBt(torque)); break;
    // Inverting the inverse inertia gives the world inertia tensor, which does here what mass does
    // in AddForce.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * ToBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
        b->applyTorqueImpulse(b->getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = nativeBody();
    if (!b || isKinematic) return;
    b->activate(true);
    // Bullet wants the point relative to the centre of mass, in world axes; a zero offset adds no
    // spin.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const btVector3 f =
        ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass : force);
    if (instant) b->applyImpulse(f, rel);
    else b->applyForce(f, rel);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = nativeBody();
    if (!b || isKinematic) return;
    const glm::vec3 at = ToGlm(b->getCenterOfMassPosition());
    const float distance = glm::length(at - origin);
    if (radius > 0 && distance > radius) return;
    // Lowering the origin only tilts the direction upwards; range and falloff still use the true
    // origin.
    const glm::vec3 from = origin - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 dir = at - from;
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    // Distance 4 with radius 10 leaves 0.6 of the force. A radius of zero or less means full
    // strength at any distance.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    AddForce(dir * force * falloff, mode);
}

void Rigidbody::Bind(Binder<Rigidbody>& b) {
    b.Field("mass", &Rigidbody::mass).Above(0);
    b.Field("drag", &Rigidbody::drag).AtLeast(0);
    b.Field("angularDrag", &Rigidbody::angularDrag).AtLeast(0);
    b.Field("useGravity", &Rigidbody::useGravity);
    b.Field("isKinematic", &Rigidbody::isKinematic);
    b.Field("centerOfMass", &Rigidbody::centerOfMass);
    b.Field("canSleep", &Rigidbody::canSleep);
}

} // namespace vq
