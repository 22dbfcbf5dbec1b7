/*
 * Connects collider and rigid body components to the Bullet simulation of their world. Enabling a
 * component acquires the shared PhysicsWorld and registers with it, and disabling or destroying it
 * takes it out again. Registration only marks the structure dirty; the world calls CreateShape
 * later, when it next syncs, passing the world scale to be baked into the shape. Rigidbody methods
 * act directly on the native Bullet body while there is one; without it, pose reads fall back to
 * the transform, velocities read as zero, and forces and velocity writes are dropped.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {
btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
} // namespace

// ---------------------------------------------------------------------------------------------
// Colliders

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    physics = PhysicsWorld::Acquire(world());
    physics->AddCollider(*this);
}

// Runs again from OnDestroy. The reset makes that second call do nothing, and it comes last
// because RemoveCollider needs the world.
void Collider::OnDisable() {
    if (physics) physics->RemoveCollider(*this);
    physics.reset();
}

void Collider::OnDestroy() { OnDisable(); }
Collider::~Collider() {
    if (physics) physics->RemoveCollider(*this);
}

// Registering anew discards the shape, so the next sync builds one from the current fields. It
// also ends the collider's current overlaps and gives it a new sequence number, which affects
// event order.
void Collider::Refresh() {
    if (!physics) return;
    physics->RemoveCollider(*this);
    physics->AddCollider(*this);
}

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) {
    return new btBoxShape(ToBt(glm::abs(size * scale) * 0.5f));
}

// A Bullet sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
// gives 1.5.
btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    return new btSphereShape(radius * std::max({s.x, s.y, s.z}));
}

// Height covers the whole capsule including its caps, while Bullet wants only the straight part
// between them. With radius 0.5, height 2, direction 1 and scale (1, 3, 2), r is 1 and the
// cylinder is 6 - 2 = 4.
btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = radius * across;
    // A height smaller than the two caps leaves a plain sphere instead of a negative length.
    const float cylinder = std::max(0.0f, height * along - 2 * r);
    if (axis == 0) return new btCapsuleShapeX(r, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

// The removal cannot wait for the base destructor: by then this class's index and vertex arrays
// are gone while the Bullet shape would still point into them. The base destructor's own removal
// then finds nothing registered.
MeshCollider::~MeshCollider() {
    if (physics) physics->RemoveCollider(*this);
    FreeMesh();
}

// Call only once the shape built on this data is gone or no longer used, since Bullet keeps plain
// pointers to both objects.
void MeshCollider::FreeMesh() {
    delete edgeInfo;
    edgeInfo = nullptr;
    delete meshData;
    meshData = nullptr;
}

// The caller owns the returned shape, but the collider owns the mesh data and edge map behind it.
// Bullet reads triangles and scaledVertices in place, so neither may be reallocated while the
// shape is in use; edits to vertices show only after a Refresh.
btCollisionShape* MeshCollider::CreateShape(const glm::vec3& scale) {
    FreeMesh();
    // Leftover indices are ignored: 7 indices make 2 triangles.
    const size_t tris = triangles.size() / 3;
    bool valid = tris > 0;
    for (size_t i = 0; i < tris * 3 && valid; ++i)
        valid = triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size();
    if (!valid) return new btEmptyShape(); // nothing to collide with, rather than a bad mesh
    scaledVertices.clear();
    for (const glm::vec3& v : vertices) {
        const glm::vec3 p = v * scale;
        scaledVertices.insert(scaledVertices.end(), {p.x, p.y, p.z});
    }
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(tris);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(scaledVertices.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    meshData = new btTriangleIndexVertexArray();
    meshData->addIndexedMesh(mesh, PHY_INTEGER);
    // The constructor builds the bounding tree from the vertices, so the arrays must be filled by
    // now.
    auto* shape = new btBvhTriangleMeshShape(meshData, true);
    edgeInfo = new btTriangleInfoMap();
    // Stores the edge map in the shape, where the world's contact callback looks it up to smooth
    // contacts on shared edges.
    btGenerateInternalEdgeInfo(shape, edgeInfo);
    return shape;
}

// ---------------------------------------------------------------------------------------------
// Rigidbody

void Rigidbody::OnEnable() {
    physics = PhysicsWorld::Acquire(world());
    physics->AddBody(*this);
    // Must follow AddBody, as it does nothing without a native body. It brings in constraints set
    // while the component was disabled.
    physics->ApplyConstraints(*this);
}

void Rigidbody::OnDisable() {
    if (physics) physics->RemoveBody(*this);
    physics.reset();
}

void Rigidbody::OnDestroy() { OnDisable(); }
Rigidbody::~Rigidbody() {
    if (physics) physics->RemoveBody(*this);
}


void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    frozen = c;
    WakeUp();
    if (physics) physics->ApplyConstraints(*this);
}

// Applying it re-adds the body under another collision group. A direct write to the field is also
// picked up, but only at the next step.
void Rigidbody::SetKinematic(bool value) {
    isKinematic = value;
    if (physics) physics->ApplyMassAndGravity(*this);
}

void Rigidbody::SetMass(float kg) {
    mass = kg;
    if (physics) physics->ApplyMassAndGravity(*this);
}

// Bullet's origin is the centre of mass, so the offset is taken back out: origin y 4 with
// centerOfMass y -1 and no rotation gives 5. A transform moved by code shows up here only after
// the next step.
glm::vec3 Rigidbody::position() const {
    if (btRigidBody* b = nativeBody()) return ToGlm(b->getWorldTransform().getOrigin()) - rotation() * centerOfMass;
    return transform()->position();
}

glm::quat Rigidbody::rotation() const {
    if (btRigidBody* b = nativeBody()) {
        const btQuaternion q = b->getWorldTransform().getRotation();
        // glm takes w first, unlike Bullet's x, y, z, w order.
        return glm::quat(q.w(), q.x(), q.y(), q.z());
    }
    return transform()->rotation();
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = nativeBody();
    return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (btRigidBody* b = nativeBody()) {
        // The factor is 0 on frozen axes, so a write cannot set them moving.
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

// Force and Acceleration accumulate and act over simulated time; the other two change velocity at
// once. For mass 2 and a value of 10, Impulse adds 5 to the speed and VelocityChange adds 10.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = nativeBody();
    if (!b || isKinematic) return;
    b->activate(true);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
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
    // Multiplying by the world inertia cancels Bullet's division by it, so the value acts as an
    // angular acceleration whatever the body's shape or mass.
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
    // Bullet expects the offset from the centre of mass, not a world point; that lever arm is what
    // produces the spin.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const btVector3 f = ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass : force);
    if (instant) b->applyImpulse(f, rel);
    else b->applyForce(f, rel);
}

// Falloff uses the distance to the real origin, direction the origin lowered by upwardsModifier.
// With force 100, radius 10, modifier 3 and a body 4 to the side, falloff is 0.6 and the direction
// (0.8, 0.6), giving 48 sideways and 36 up. A radius of 0 or less means no limit and no falloff.
void Rigidbody::AddExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = nativeBody();
    if (!b || isKinematic) return;
    const glm::vec3 at = ToGlm(b->getCenterOfMassPosition());
    const float distance = glm::length(at - origin);
    if (radius > 0 && distance > radius) return;
    const glm::vec3 from = origin - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 dir = at - from;
    const float len = glm::length(dir);
    // A body exactly at the lowered point has no direction to normalise, so it is pushed straight
    // up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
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

namespace {
// A pointer to an inherited member has the base class in its type, hence the casts to members of
// T.
template <class T> void BindColliderFields(Binder<T>& b) {
    b.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    b.Field("center", static_cast<glm::vec3 T::*>(&Collider::center));
}
} // namespace

void BoxCollider::Bind(Binder<BoxCollider>& b) {
    BindColliderFields(b);
    b.Field("size", &BoxCollider::size).AtLeast(0);
}

void SphereCollider::Bind(Binder<SphereCollider>& b) {
    BindColliderFields(b);
    b.Field("radius", &SphereCollider::radius).Above(0);
}

void CapsuleCollider::Bind(Binder<CapsuleCollider>& b) {
    BindColliderFields(b);
    b.Field("radius", &CapsuleCollider::radius).Above(0);
    b.Field("height", &CapsuleCollider::height).AtLeast(0);
    b.Field("direction", &CapsuleCollider::direction).AtLeast(0).AtMost(2);
}

void MeshCollider::Bind(Binder<MeshCollider>& b) {
    BindColliderFields(b);
    b.Field("vertices", &MeshCollider::vertices);
    // The upper limit depends on the vertex count, so CreateShape checks it.
    b.Field("triangles", &MeshCollider::triangles).AtLeast(0);
}

void RegisterPhysicsTypes(ClassDB& db) {
    db.RegisterComponent<Rigidbody>("Rigidbody");
    db.RegisterComponent<BoxCollider>("BoxCollider");
    db.RegisterComponent<SphereCollider>("SphereCollider");
    db.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    db.RegisterComponent<MeshCollider>("MeshCollider");
}

} // namespace vq
