#pragma once
// The physics of one World, over Bullet.
//
// Created when the first collider or rigid body of a World is enabled, and kept by that World.
// It plugs into World::physicsStep, so it steps once per fixed step (0.02 s of game time; none
// while the time scale is 0); Bullet substeps inside at `substepRate`.
//
// One step, in order:
//   1. structure: colliders added, removed or moved between bodies since the last step;
//   2. poses in: kinematic bodies and fixed colliders take their transforms' poses; dynamic bodies
//      whose transforms were moved by code (or by a moving parent) are placed there;
//   3. drag, then Bullet's substeps (substep listeners run inside each, e.g. vehicle aids);
//   4. poses out: dynamic bodies write their world pose to their transforms;
//   5. contacts: overlaps of triggers and touches of solid colliders are collected from Bullet's
//      contact manifolds, compared with the previous step and dispatched (enter, stay, exit,
//      collision enter) to the components of both objects, in a fixed order.
// Disabling or destroying a collider ends its overlaps at once, with their exits.
//
// Same binary and inputs give the same results bit for bit: bodies, colliders and events are kept
// in registration order and Bullet is stepped with fixed substeps.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace vq {

class World;
class GameObject;

/// What a solid collider touched, as its components see it.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, if any
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};  // world contact point
    glm::vec3 normal{0.0f}; // world contact normal, pointing toward this object
    glm::vec3 relativeVelocity{0.0f};
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Transform* transform() const;
};

enum class QueryTriggers { Collide, Ignore };

constexpr int AllLayers = -1;
/// Bullet broadphase mask of every solid (non-trigger) object, for raw Bullet ray tests.
constexpr int kSolidObjectsMask = 1 | 2 | 4;
constexpr float Infinity = std::numeric_limits<float>::infinity();

class PhysicsWorld {
public:
    /// The physics of `world`, created (and kept by the world) if it has none yet.
    static std::shared_ptr<PhysicsWorld> Acquire(World& world);
    /// The physics of `world`, or null when nothing physical was ever in it.
    static PhysicsWorld* Find(const World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(const glm::vec3& g);
    glm::vec3 gravity() const;
    /// Bullet's internal substeps per second (default 200).
    void SetSubstepRate(int hz);
    int substepRate() const { return rate; }

    /// One physics step of `seconds` (the World calls it once per fixed step).
    void Step(double seconds);

    /// Runs inside every Bullet substep with the substep length; returns an id for removal.
    int AddSubstepListener(std::function<void(float)> fn);
    void RemoveSubstepListener(int id);

    // Queries; they see the world as the last step left it, plus colliders added since.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
                 int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping the sphere, in registration order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    /// What a raw ray test of solid objects hit, for packages working with Bullet objects.
    struct NativeHit {
        const btCollisionObject* object = nullptr;
        glm::vec3 point{0.0f}, normal{0.0f};
        float fraction = 1; // of the way from `from` to `to`
    };
    /// The nearest solid object between `from` and `to`, skipping `ignore`; triggers never count.
    bool RaycastNative(const glm::vec3& from, const glm::vec3& to, const btCollisionObject* ignore,
                       NativeHit& out) const;

    btDiscreteDynamicsWorld* native() const;
    World& world() const { return owner; }
    int stepCount() const { return steps; }

    // Used by the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void MarkDirty() { structureDirty = true; }
    void ApplyConstraints(Rigidbody& rb);
    void ApplyMassAndGravity(Rigidbody& rb);
    /// The collider behind a Bullet object (the child `childIndex` of a body's compound).
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    struct Impl;

private:
    void SyncStructure();
    void SyncPosesIn(float dt);
    void RebuildFixedWatch();
    void CheckFixedPoses();
    void PlaceFixed(Collider& c);
    void SyncPosesOut();
    void GatherAndDispatch();
    void CollectContacts();
    void CompareWithLastStep();
    void DeliverContactEvents();
    void EndPairsOf(Collider& c);
    void DeliverEndedPairs();

    World& owner;
    std::unique_ptr<Impl> impl;
    int rate = 200;
    int steps = 0;
    bool structureDirty = false;
    uint64_t nextSequence = 1;
};

/// Queries on the physics of a world; a world with no physics hits nothing.
namespace Physics {
bool Raycast(World& world, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
             float maxDistance = Infinity, int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
std::vector<Collider*> OverlapSphere(World& world, const glm::vec3& center, float radius, int layerMask = AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
/// AddExplosionForce on every body with a collider in the sphere, once per body; returns how many.
int Explode(World& world, float force, const glm::vec3& origin, float radius, float upwardsModifier = 0.0f,
            ForceMode mode = ForceMode::Force);
} // namespace Physics

} // namespace vq
