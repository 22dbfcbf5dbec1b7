#pragma once
// A simulated body. Dynamic bodies move by forces and contacts and write their pose to their
// transform after each physics step; kinematic bodies follow their transform (animated or
// parented platforms) and carry what stands on them.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class btRigidBody;

namespace vq {

class Collider;
class PhysicsWorld;

/// Axes a body may not move along or turn about; an assignment replaces the whole set.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// How AddForce interprets its vector.
enum class ForceMode : int {
    Force = 0,          // newtons, over the physics step
    Impulse = 1,        // newton-seconds, at once
    VelocityChange = 2, // m/s, at once, whatever the mass
    Acceleration = 5,   // m/s^2, over the physics step, whatever the mass
};

class Rigidbody final : public Component {
public:
    // Content fields.
    float mass = 1.0f; // kg
    float drag = 0.0f; // 1/s: velocity lost per second, as v /= 1 + drag * dt
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    glm::vec3 centerOfMass{0.0f}; // in the object's frame
    /// A dynamic body at rest for a while stops being simulated until something wakes it
    /// (a force, a new velocity, a move by code, a moving platform under it). Off: never.
    bool canSleep = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Rigidbody() override;

    RigidbodyConstraints constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints c);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // rad/s, world axes
    void SetAngularVelocity(const glm::vec3& w);
    void SetKinematic(bool value);
    void SetMass(float kg);

    /// World position and rotation of the body as the physics world sees it.
    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A force in the body's own axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    /// A push away from `origin` (lifted by `upwardsModifier` metres below it), falling off
    /// linearly to nothing at `radius`; bodies farther than `radius` are not touched.
    void AddExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// The Bullet body, for packages that build on it (vehicles); null while not simulated.
    btRigidBody* nativeBody() const;
    bool IsSleeping() const;
    void WakeUp();
    PhysicsWorld* physicsWorld() const { return physics.get(); }

    static void Bind(Binder<Rigidbody>& b);

    // Used by the physics world.
    struct Native;
    Native* native = nullptr;
    uint64_t sequence = 0;

private:
    std::shared_ptr<PhysicsWorld> physics;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;
};

} // namespace vq
