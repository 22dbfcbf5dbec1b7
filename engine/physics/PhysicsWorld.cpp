#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <set>
#include <tuple>
#include <unordered_map>

namespace vq {

namespace {

// Broadphase groups. Fixed shapes never pair with fixed shapes or kinematic bodies; triggers pair
// with whatever can move into them.
enum Group : int { kDynamic = 1, kStatic = 2, kKinematic = 4, kTriggerStatic = 8, kTriggerMoving = 16 };
constexpr int kAll = kDynamic | kStatic | kKinematic | kTriggerStatic | kTriggerMoving;
constexpr int kSolids = kDynamic | kStatic | kKinematic;
static_assert(kSolids == kSolidObjectsMask);

int MaskOf(int group) {
    switch (group) {
    case kDynamic: return kAll;
    case kStatic: return kDynamic | kTriggerMoving;
    case kKinematic: return kDynamic | kTriggerStatic | kTriggerMoving;
    case kTriggerStatic: return kDynamic | kKinematic | kTriggerMoving;
    default: return kAll;
    }
}

// userIndex of Bullet objects: what the user pointer names.
constexpr int kOwnCollider = 1;
constexpr int kBodyCompound = 2;

// Far enough for an "unlimited" ray on any level, near enough for single precision.
constexpr float kUnlimitedRay = 100000.0f;

glm::vec3 WorldScale(const Transform& t) {
    const glm::mat4 m = t.localToWorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Smooths contacts on the shared edges of triangle meshes (see MeshCollider).
bool AdjustMeshContacts(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                        const btCollisionObjectWrapper* w1, int part1, int index1) {
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    return true;
}

/// Where a ray from `from` to `to` enters a box of half extents `half` in `frame`: the fraction
/// of the way and the world normal of the face it enters by. None when it misses, or when it
/// starts inside (`inside` then says so).
bool BoxRay(const btTransform& frame, const btVector3& half, const btVector3& from, const btVector3& to,
            float& fraction, btVector3& normal, bool& inside) {
    inside = false;
    const btTransform inv = frame.inverse();
    const btVector3 a = inv * from, d = inv * to - a;
    float enter = 0, exit = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (axis < 0) {
        inside = true;
        return false;
    }
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    fraction = enter;
    normal = frame.getBasis() * n;
    return true;
}

/// Bullet's ray tests against convex shapes are iterative and lose precision with size (a 1 km
/// ground slab was hit a quarter metre above its top). Boxes are common and large in levels, so
/// their hits are recomputed exactly, by slabs in the box's own frame.
void RefineBoxHit(btCollisionWorld::LocalRayResult& r, bool& normalInWorld, const btVector3& from,
                  const btVector3& to) {
    const btCollisionObject* obj = r.m_collisionObject;
    const btCollisionShape* shape = obj->getCollisionShape();
    btTransform frame = obj->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (child < 0 || child >= compound->getNumChildShapes()) return;
        frame = frame * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
    float fraction = 1;
    btVector3 normal;
    bool inside = false;
    if (!BoxRay(frame, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to, fraction, normal,
                inside))
        return; // starts inside or misses: keep Bullet's answer
    r.m_hitFraction = fraction;
    r.m_hitNormalLocal = normal;
    normalInWorld = true;
}

/// btCollisionWorld::rayTest, except that a shape that is a box of its own (fixed shapes, the
/// ground) is hit exactly by slabs instead of Bullet's iterative cast, which costs several
/// microseconds against a large box and is refined afterwards anyway. Objects are visited in the
/// broadphase's order, as Bullet visits them.
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    struct Visit : btBroadphaseRayCallback {
        btTransform fromT, toT;
        btVector3 from, to;
        btCollisionWorld::RayResultCallback* result = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            if (result->m_closestHitFraction == 0) return false;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!result->needsCollision(object->getBroadphaseHandle())) return true;
            const btCollisionShape* shape = object->getCollisionShape();
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                float fraction = 1;
                btVector3 normal;
                bool inside = false;
                const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                if (BoxRay(object->getWorldTransform(), half, from, to, fraction, normal, inside)) {
                    if (fraction <= result->m_closestHitFraction) {
                        btCollisionWorld::LocalRayResult r(object, nullptr, normal, fraction);
                        result->addSingleResult(r, true);
                    }
                    return true;
                }
                if (!inside) return true;
            }
            btCollisionWorld::rayTestSingle(fromT, toT, object, shape, object->getWorldTransform(), *result);
            return true;
        }
    } visit;
    visit.from = from;
    visit.to = to;
    visit.fromT.setIdentity();
    visit.fromT.setOrigin(from);
    visit.toT.setIdentity();
    visit.toT.setOrigin(to);
    visit.result = &cb;
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        visit.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        visit.m_signs[i] = visit.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    visit.m_lambda_max = dir.dot(to - from);
    world.getBroadphase()->rayTest(from, to, visit, btVector3(0, 0, 0), btVector3(0, 0, 0));
}

/// Remembers the local poses up an object's parent chain, so that a moved transform (or a moved
/// parent) is noticed without building world matrices for every fixed shape every step. The
/// first links are kept inline: most shapes sit one or two levels deep, and this check runs for
/// every fixed shape every step.
struct PoseWatch {
    struct Link {
        const Transform* t = nullptr;
        glm::vec3 p{0.0f};
        glm::quat r{1, 0, 0, 0};
        glm::vec3 s{1.0f};
        bool Same(const Transform* x) const {
            return t == x && p == x->localPosition && r == x->localRotation && s == x->localScale;
        }
    };
    static constexpr size_t kInline = 2;
    Link near[kInline];
    std::vector<Link> far;
    size_t count = 0;
    void Take(const Transform* t) {
        count = 0;
        far.clear();
        for (; t; t = t->parent(), ++count) {
            const Link l{t, t->localPosition, t->localRotation, t->localScale};
            if (count < kInline) near[count] = l;
            else far.push_back(l);
        }
    }
    bool Changed(const Transform* t) const {
        size_t i = 0;
        for (; t; t = t->parent(), ++i) {
            if (i >= count) return true;
            if (!(i < kInline ? near[i] : far[i - kInline]).Same(t)) return true;
        }
        return i != count;
    }
};

/// What a contact pair delivers after a step.
enum class ContactEvent { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

} // namespace

struct Collider::Native {
    btCollisionShape* shape = nullptr;
    btRigidBody* object = nullptr;      // own Bullet object, when not part of a body
    Rigidbody* compoundOwner = nullptr; // the body whose compound holds `shape`
    Rigidbody* body = nullptr;          // the body it moves with, compound or not
    const Transform* transform = nullptr;
    int childIndex = -1;
    int group = 0;
    PoseWatch watch;
};

struct Rigidbody::Native {
    btCompoundShape compound{false};
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;
    PoseWatch watch;
    bool dirty = true;
    bool inWorld = false;
    // The settings the Bullet body was last given.
    float mass = -1;
    bool kinematic = false;
    bool gravity = true;
    bool sleeps = true;
};

btRigidBody* Rigidbody::nativeBody() const { return native && native->body ? native->body.get() : nullptr; }
bool Rigidbody::IsSleeping() const { return nativeBody() && !nativeBody()->isActive(); }
void Rigidbody::WakeUp() {
    if (btRigidBody* b = nativeBody()) b->activate(true);
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<Collider*> colliders;
    std::vector<Collider::Native*> natives; // the same, in the same order
    /// The pose check of every collider with a Bullet object of its own (fixed shapes and
    /// triggers). Each transform on the parent chain of any of them is one entry, shared by all
    /// the colliders below it, so a step reads every such transform once, from a flat list,
    /// whatever the depth and however many shapes hang under one parent. Entries come leaf
    /// first: an entry is only read after the entry below it has shown that it is still its
    /// parent, so a transform that left a chain is never touched again.
    struct FixedWatch {
        struct Entry {
            const Transform* t;
            const Transform* parent;
            glm::vec3 p;
            glm::quat r;
            glm::vec3 s;
        };
        std::vector<Entry> entries;
        std::vector<uint32_t> firstDependent; // per entry (plus one), into `dependents`
        std::vector<uint32_t> dependents;     // indices into `colliders`
        std::vector<Collider*> colliders;
        std::vector<uint32_t> placedAt; // check number in which each collider was last placed
        uint32_t checks = 0;
    };
    FixedWatch fixed;
    std::vector<Rigidbody*> bodies;
    std::map<int, std::function<void(float)>> listeners;
    int nextListener = 1;

    enum class Kind { Trigger, Touch };
    using Key = std::tuple<int, uint64_t, uint64_t>;
    struct Pair {
        Kind kind;
        Handle<Collider> a, b; // for triggers, a is the trigger
        glm::vec3 point{0.0f}, normal{0.0f};
        int missing = 0;    // steps a touch has gone without contact points
        bool known = false; // scratch of the contact pass: the pair was there the step before
    };
    using Entry = std::pair<Key, Pair>;
    std::vector<Entry> pairs; // sorted by key
    // Scratch of the contact pass, kept so that a step allocates nothing once warmed up.
    std::vector<Entry> found, next;
    struct PendingEvent {
        ContactEvent what;
        Pair pair;
    };
    std::vector<PendingEvent> events; // of the step being delivered, in delivery order
    bool dispatching = false;
    std::vector<Pair> endedWhileDispatching; // their exits follow the event being delivered
};

// ---------------------------------------------------------------------------------------------
// Event delivery

namespace {

void DeliverTo(GameObject* go, const std::function<void(Component&)>& fn) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Handle<Component>> targets;
    for (Component* c : go->GetComponents<Component>()) targets.emplace_back(c);
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            fn(*c);
        } catch (const std::exception& e) {
            Debug::LogError("physics event of " + go->name + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("physics event of " + go->name + " failed");
        }
    }
}

/// The components of a collider's object, and of its body's object when that is another one.
void Deliver(Collider& self, const std::function<void(Component&)>& fn) {
    GameObject* own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    Handle<GameObject> second(bodyObject != own ? bodyObject : nullptr);
    DeliverTo(own, fn);
    if (GameObject* g = second.Get()) DeliverTo(g, fn);
}

/// `ending`: the exit of an overlap ended by a collider leaving the world, which is delivered
/// even though that collider is no longer registered.
void SendTrigger(Handle<Collider> a, Handle<Collider> b, ContactEvent e, bool ending = false) {
    if (!a || !b) return;
    // An event of a collider that left before its turn is dropped (its exit went already); once
    // started, an event reaches both sides even if the first side's handler removes a collider.
    if (!ending && (!a->native || !b->native)) return;
    auto send = [e](Handle<Collider> self, Handle<Collider> other) {
        if (!self || !other) return;
        Deliver(*self, [&](Component& c) {
            Collider* o = other.Get();
            if (!o) return;
            if (e == ContactEvent::TriggerEnter) c.OnTriggerEnter(*o);
            else if (e == ContactEvent::TriggerStay) c.OnTriggerStay(*o);
            else c.OnTriggerExit(*o);
        });
    };
    send(a, b);
    send(b, a);
}

/// A touch's collision enter, to both sides, each with the normal pointing toward itself.
void SendCollision(const PhysicsWorld::Impl::Pair& pair) {
    if (!pair.a || !pair.b || !pair.a->native || !pair.b->native) return;
    auto collide = [&](Handle<Collider> self, Handle<Collider> other, glm::vec3 normal) {
        if (!self || !other) return;
        Collision info;
        info.collider = other.Get();
        info.rigidbody = info.collider->attachedRigidbody();
        info.gameObject = info.collider->gameObject();
        info.point = pair.point;
        info.normal = normal;
        Rigidbody* mine = self->attachedRigidbody();
        info.relativeVelocity =
            (info.rigidbody ? info.rigidbody->velocity() : glm::vec3(0)) - (mine ? mine->velocity() : glm::vec3(0));
        Deliver(*self, [&](Component& c) {
            if (other) c.OnCollisionEnter(info);
        });
    };
    collide(pair.a, pair.b, pair.normal);
    collide(pair.b, pair.a, -pair.normal);
}

} // namespace

namespace {
void EndPair(PhysicsWorld::Impl& impl, const PhysicsWorld::Impl::Pair& p) {
    if (p.kind != PhysicsWorld::Impl::Kind::Trigger) return;
    // A handler that disables a collider (a checkpoint switching itself off) gets the exits
    // after it returns, not inside itself.
    if (impl.dispatching) impl.endedWhileDispatching.push_back(p);
    else SendTrigger(p.a, p.b, ContactEvent::TriggerExit, true);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// World lifetime

std::shared_ptr<PhysicsWorld> PhysicsWorld::Acquire(World& world) {
    if (auto existing = world.Subsystem<PhysicsWorld>()) return existing;
    auto created = std::make_shared<PhysicsWorld>(world);
    world.SetSubsystem(created);
    std::weak_ptr<PhysicsWorld> weak = created;
    world.physicsStep = [weak](double seconds) {
        if (auto pw = weak.lock()) pw->Step(seconds);
    };
    return created;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.Subsystem<PhysicsWorld>().get(); }

PhysicsWorld::PhysicsWorld(World& world) : owner(world), impl(std::make_unique<Impl>()) {
    gContactAddedCallback = &AdjustMeshContacts;
    impl->dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Push penetrations apart by position only: correcting them through velocity makes bodies
    // hop off the ground they land on.
    impl->dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    impl->dynamics.setForceUpdateAllAabbs(false);
    impl->dynamics.setInternalTickCallback(
        [](btDynamicsWorld* w, btScalar step) {
            auto* self = static_cast<PhysicsWorld*>(w->getWorldUserInfo());
            for (auto& [id, fn] : self->impl->listeners) fn(static_cast<float>(step));
        },
        this, true);
}

PhysicsWorld::~PhysicsWorld() {
    // Everything should have left already; take down what did not.
    for (Collider* c : std::vector<Collider*>(impl->colliders)) RemoveCollider(*c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(impl->bodies)) RemoveBody(*rb);
}

btDiscreteDynamicsWorld* PhysicsWorld::native() const { return &impl->dynamics; }
void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl->dynamics.setGravity(ToBt(g));
    for (Rigidbody* rb : impl->bodies) ApplyMassAndGravity(*rb);
}
glm::vec3 PhysicsWorld::gravity() const { return ToGlm(impl->dynamics.getGravity()); }
void PhysicsWorld::SetSubstepRate(int hz) { rate = std::clamp(hz, 50, 1000); }

int PhysicsWorld::AddSubstepListener(std::function<void(float)> fn) {
    const int id = impl->nextListener++;
    impl->listeners[id] = std::move(fn);
    return id;
}
void PhysicsWorld::RemoveSubstepListener(int id) { impl->listeners.erase(id); }

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.native) return;
    c.native = new Collider::Native();
    c.native->transform = c.transform();
    c.sequence = nextSequence++;
    impl->colliders.push_back(&c);
    impl->natives.push_back(c.native);
    structureDirty = true;
}

namespace {
void DetachCollider(btDiscreteDynamicsWorld& dyn, Collider& c) {
    Collider::Native& n = *c.native;
    if (n.object) {
        dyn.removeRigidBody(n.object);
        delete n.object;
        n.object = nullptr;
    }
    if (n.compoundOwner) {
        if (n.compoundOwner->native) n.compoundOwner->native->dirty = true;
        n.compoundOwner = nullptr;
    }
    delete n.shape;
    n.shape = nullptr;
    n.group = 0;
}
} // namespace

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.native) return;
    EndPairsOf(c);
    if (Rigidbody* rb = c.native->compoundOwner) {
        // The body must let go of the shape before it is freed.
        if (rb->native) {
            std::erase(rb->native->children, &c);
            rb->native->compound.removeChildShape(c.native->shape);
            rb->native->dirty = true;
        }
    }
    DetachCollider(impl->dynamics, c);
    std::erase(impl->colliders, &c);
    std::erase(impl->natives, c.native);
    delete c.native;
    c.native = nullptr;
    structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.native) return;
    rb.native = new Rigidbody::Native();
    rb.sequence = nextSequence++;
    Rigidbody::Native& n = *rb.native;
    Transform* t = rb.transform();
    btTransform pose(ToBt(t->rotation()), ToBt(t->position() + t->rotation() * rb.centerOfMass));
    n.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0.0f : rb.mass, n.motion.get(), &n.compound);
    n.body = std::make_unique<btRigidBody>(info);
    n.body->setUserPointer(&rb);
    n.body->setUserIndex(kBodyCompound);
    n.body->setDamping(0, 0);
    n.watch.Take(t);
    impl->bodies.push_back(&rb);
    structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.native) return;
    // Its overlaps and touches end with it.
    std::vector<Impl::Pair> ended;
    std::erase_if(impl->pairs, [&](const Impl::Entry& e) {
        const auto& [kind, a, b] = e.first;
        if (a != rb.sequence && b != rb.sequence) return false;
        ended.push_back(e.second);
        return true;
    });
    for (const Impl::Pair& p : ended) EndPair(*impl, p);
    Rigidbody::Native& n = *rb.native;
    if (n.inWorld) impl->dynamics.removeRigidBody(n.body.get());
    for (Collider* c : impl->colliders) {
        if (c->native && c->native->body == &rb) c->native->body = nullptr;
        if (c->native && c->native->compoundOwner == &rb) {
            n.compound.removeChildShape(c->native->shape);
            c->native->compoundOwner = nullptr;
            delete c->native->shape;
            c->native->shape = nullptr;
            c->native->group = 0;
        }
    }
    delete rb.native;
    rb.native = nullptr;
    std::erase(impl->bodies, &rb);
    structureDirty = true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kOwnCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyCompound) {
        auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
        if (!rb->native || rb->native->children.empty()) return nullptr;
        const auto& ch = rb->native->children;
        if (childIndex >= 0 && childIndex < static_cast<int>(ch.size())) return ch[static_cast<size_t>(childIndex)];
        return ch.front();
    }
    return nullptr;
}

void PhysicsWorld::ApplyConstraints(Rigidbody& rb) {
    if (!rb.native) return;
    const RigidbodyConstraints c = rb.constraints();
    auto axis = [&](RigidbodyConstraints f) { return HasFlag(c, f) ? 0.0f : 1.0f; };
    btRigidBody& b = *rb.native->body;
    b.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                axis(RigidbodyConstraints::FreezePositionY),
                                axis(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                 axis(RigidbodyConstraints::FreezeRotationY),
                                 axis(RigidbodyConstraints::FreezeRotationZ)));
    // A frozen axis stops at once.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void PhysicsWorld::ApplyMassAndGravity(Rigidbody& rb) {
    if (!rb.native) return;
    Rigidbody::Native& n = *rb.native;
    btRigidBody& b = *n.body;
    const bool wasIn = n.inWorld;
    if (wasIn) impl->dynamics.removeRigidBody(&b);
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    bool hasMesh = false;
    for (Collider* c : n.children) hasMesh = hasMesh || dynamic_cast<MeshCollider*>(c);
    if (hasMesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0, btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        const float m = std::max(rb.mass, 1e-4f);
        if (n.compound.getNumChildShapes() > 0) n.compound.calculateLocalInertia(m, inertia);
        else btBoxShape(btVector3(0.5f, 0.5f, 0.5f)).calculateLocalInertia(m, inertia);
        b.setMassProps(m, inertia);
    }
    b.updateInertiaTensor();
    n.mass = rb.mass;
    n.kinematic = rb.isKinematic;
    n.gravity = rb.useGravity;
    n.sleeps = rb.canSleep;
    if (rb.isKinematic || !rb.canSleep) b.forceActivationState(DISABLE_DEACTIVATION);
    else if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
    if (rb.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(impl->dynamics.getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    if (wasIn) {
        const int group = rb.isKinematic ? kKinematic : kDynamic;
        impl->dynamics.addRigidBody(&b, group, MaskOf(group));
        b.setGravity(rb.useGravity ? impl->dynamics.getGravity() : btVector3(0, 0, 0));
    }
    ApplyConstraints(rb);
}

// ---------------------------------------------------------------------------------------------
// Structure: which collider lives where

namespace {
Rigidbody* BodyFor(const Collider& c) {
    for (Transform* t = c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb->native ? rb : nullptr;
    return nullptr;
}

/// The collider's world pose including its centre offset; scale goes into the shape.
btTransform ColliderPose(const Collider& c, const glm::vec3& scale) {
    const Transform* t = c.transform();
    const glm::quat r = t->rotation();
    return btTransform(ToBt(r), ToBt(t->position() + r * (c.center * scale)));
}
} // namespace

void PhysicsWorld::SyncStructure() {
    if (!structureDirty) return;
    structureDirty = false;
    btDiscreteDynamicsWorld& dyn = impl->dynamics;
    for (Collider* c : impl->colliders) {
        Collider::Native& n = *c->native;
        Rigidbody* want = BodyFor(*c);
        n.body = want;
        if (!c->isTrigger && want) {
            if (n.compoundOwner == want) continue;
            DetachCollider(dyn, *c);
            n.compoundOwner = want;
            want->native->dirty = true;
            continue;
        }
        const int group = c->isTrigger ? (want ? kTriggerMoving : kTriggerStatic) : kStatic;
        if (n.object && n.group == group) continue;
        if (n.compoundOwner) {
            Rigidbody::Native& bn = *n.compoundOwner->native;
            std::erase(bn.children, c);
            bn.compound.removeChildShape(n.shape);
            bn.dirty = true;
            n.compoundOwner = nullptr;
        }
        DetachCollider(dyn, *c);
        const glm::vec3 scale = WorldScale(*c->transform());
        n.shape = c->CreateShape(scale);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, n.shape);
        info.m_startWorldTransform = ColliderPose(*c, scale);
        n.object = new btRigidBody(info);
        n.object->setUserPointer(c);
        n.object->setUserIndex(kOwnCollider);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (n.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
            flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        n.object->setCollisionFlags(flags);
        n.group = group;
        if (want && want->native) {
            n.object->setIgnoreCollisionCheck(want->native->body.get(), true);
            want->native->body->setIgnoreCollisionCheck(n.object, true);
        }
        dyn.addRigidBody(n.object, group, MaskOf(group));
        // Fixed shapes sleep, so that Bullet does not refresh their bounds every substep (the
        // pose sync refreshes a moved one); anything awake still collides with them.
        n.object->setActivationState(ISLAND_SLEEPING);
        n.watch.Take(c->transform());
    }
    RebuildFixedWatch();
    // Rebuild the compounds whose children changed, keeping each body's pose and velocity.
    for (Rigidbody* rb : impl->bodies) {
        Rigidbody::Native& bn = *rb->native;
        if (!bn.dirty) continue;
        bn.dirty = false;
        if (bn.inWorld) dyn.removeRigidBody(bn.body.get());
        while (bn.compound.getNumChildShapes() > 0)
            bn.compound.removeChildShapeByIndex(bn.compound.getNumChildShapes() - 1);
        bn.children.clear();
        const Transform* bt = rb->transform();
        const glm::quat br = bt->rotation();
        const glm::vec3 bp = bt->position() + br * rb->centerOfMass;
        const glm::quat inv = glm::inverse(br);
        for (Collider* c : impl->colliders) {
            Collider::Native& n = *c->native;
            if (n.compoundOwner != rb) continue;
            const glm::vec3 scale = WorldScale(*c->transform());
            if (!n.shape) n.shape = c->CreateShape(scale);
            const glm::quat cr = c->transform()->rotation();
            const glm::vec3 cp = c->transform()->position() + cr * (c->center * scale);
            btTransform local(ToBt(inv * cr), ToBt(inv * (cp - bp)));
            n.childIndex = bn.compound.getNumChildShapes();
            bn.compound.addChildShape(local, n.shape);
            bn.children.push_back(c);
        }
        bn.compound.recalculateLocalAabb();
        bn.body->setCollisionShape(&bn.compound);
        bn.inWorld = true;
        const int group = rb->isKinematic ? kKinematic : kDynamic;
        dyn.addRigidBody(bn.body.get(), group, MaskOf(group));
        ApplyMassAndGravity(*rb);
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncPosesIn(float dt) {
    for (Rigidbody* rb : impl->bodies) {
        Rigidbody::Native& n = *rb->native;
        Transform* t = rb->transform();
        btRigidBody& b = *n.body;
        if (n.mass != rb->mass || n.kinematic != rb->isKinematic || n.gravity != rb->useGravity ||
            n.sleeps != rb->canSleep)
            ApplyMassAndGravity(*rb);
        if (rb->isKinematic) {
            if (n.watch.Changed(t)) {
                const glm::quat r = t->rotation();
                n.motion->setWorldTransform(btTransform(ToBt(r), ToBt(t->position() + r * rb->centerOfMass)));
                n.watch.Take(t);
            }
            continue;
        }
        if (n.watch.Changed(t)) {
            // Moved by code or by a moving parent: the body goes there, keeping its velocity.
            const glm::quat r = t->rotation();
            btTransform pose(ToBt(r), ToBt(t->position() + r * rb->centerOfMass));
            b.setWorldTransform(pose);
            b.setInterpolationWorldTransform(pose);
            n.motion->setWorldTransform(pose);
            n.watch.Take(t);
            b.activate(true);
        }
        if (rb->drag > 0) b.setLinearVelocity(b.getLinearVelocity() / (1.0f + rb->drag * dt));
        if (rb->angularDrag > 0) b.setAngularVelocity(b.getAngularVelocity() / (1.0f + rb->angularDrag * dt));
    }
    CheckFixedPoses();
}

void PhysicsWorld::PlaceFixed(Collider& c) {
    Collider::Native& n = *c.native;
    n.object->setWorldTransform(ColliderPose(c, WorldScale(*n.transform)));
    impl->dynamics.updateSingleAabb(n.object);
    n.watch.Take(n.transform);
}

void PhysicsWorld::RebuildFixedWatch() {
    Impl::FixedWatch& w = impl->fixed;
    w.entries.clear();
    w.colliders.clear();
    std::vector<std::pair<uint32_t, uint32_t>> links; // (entry, collider)
    std::unordered_map<const Transform*, uint32_t> index;
    for (Collider* c : impl->colliders) {
        if (!c->native->object) continue;
        // Each collider's own record says where its Bullet object was last put; one moved since
        // (or moved to another parent) is placed now, so that the entries start out true.
        if (c->native->watch.Changed(c->native->transform)) PlaceFixed(*c);
        const auto ci = static_cast<uint32_t>(w.colliders.size());
        w.colliders.push_back(c);
        for (const Transform* t = c->native->transform; t; t = t->parent()) {
            auto [it, fresh] = index.try_emplace(t, static_cast<uint32_t>(w.entries.size()));
            if (fresh) w.entries.push_back({t, t->parent(), t->localPosition, t->localRotation, t->localScale});
            links.emplace_back(it->second, ci);
        }
    }
    w.firstDependent.assign(w.entries.size() + 1, 0);
    for (const auto& l : links) ++w.firstDependent[l.first + 1];
    for (size_t i = 1; i < w.firstDependent.size(); ++i) w.firstDependent[i] += w.firstDependent[i - 1];
    w.dependents.resize(links.size());
    std::vector<uint32_t> fill(w.firstDependent.begin(), w.firstDependent.end() - 1);
    for (const auto& l : links) w.dependents[fill[l.first]++] = l.second;
    w.placedAt.assign(w.colliders.size(), w.checks);
}

namespace {
// Bit for bit, so that a NaN reads as unchanged and any write that changes a value is seen.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
} // namespace

void PhysicsWorld::CheckFixedPoses() {
    Impl::FixedWatch& w = impl->fixed;
    const uint32_t check = ++w.checks;
    const size_t count = w.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Impl::FixedWatch::Entry& e = w.entries[i];
        const Transform* t = e.t;
        if (t->parent() != e.parent) {
            // A shape or one of its parents moved to another parent: the chains are rebuilt,
            // and every collider whose own record no longer matches is placed.
            RebuildFixedWatch();
            return;
        }
        if (SameBits(e.p, t->localPosition) && SameBits(e.r, t->localRotation) && SameBits(e.s, t->localScale))
            continue;
        e.p = t->localPosition;
        e.r = t->localRotation;
        e.s = t->localScale;
        for (uint32_t k = w.firstDependent[i]; k < w.firstDependent[i + 1]; ++k) {
            const uint32_t ci = w.dependents[k];
            if (w.placedAt[ci] == check) continue;
            w.placedAt[ci] = check;
            PlaceFixed(*w.colliders[ci]);
        }
    }
}

void PhysicsWorld::SyncPosesOut() {
    for (Rigidbody* rb : impl->bodies) {
        if (rb->isKinematic) continue;
        Rigidbody::Native& n = *rb->native;
        if (!n.body->isActive()) continue; // asleep: it has not moved
        if (rb->constraints() != RigidbodyConstraints::None) {
            // Bullet's gyroscopic term can leave a trace on a frozen axis; frozen means none.
            btRigidBody& b = *n.body;
            b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        }
        const btTransform& pose = n.body->getWorldTransform();
        const glm::quat r = ToGlm(pose.getRotation());
        Transform* t = rb->transform();
        t->SetRotation(r);
        t->SetPosition(ToGlm(pose.getOrigin()) - r * rb->centerOfMass);
        n.watch.Take(t);
    }
}

void PhysicsWorld::Step(double seconds) {
    if (impl->dispatching) return;
    SyncStructure();
    SyncPosesIn(static_cast<float>(seconds));
    const float sub = 1.0f / static_cast<float>(rate);
    const int maxSub = static_cast<int>(std::ceil(seconds / sub)) + 1;
    impl->dynamics.stepSimulation(static_cast<btScalar>(seconds), maxSub, sub);
    SyncPosesOut();
    ++steps;
    GatherAndDispatch();
}

namespace {
uint64_t BodyKey(const Collider& c) {
    Rigidbody* rb = c.native ? c.native->body : nullptr;
    return rb && rb->native ? rb->sequence : c.sequence;
}
} // namespace

// Contacts, after each step: the pairs that touch now are collected from Bullet's manifolds, one
// per key, and compared with the pairs of the step before (both lists sorted by key); the events
// that follow are delivered in key order. Every list is in key order and every key is made of
// registration numbers, so the same step gives the same events in the same order.
void PhysicsWorld::GatherAndDispatch() {
    CollectContacts();
    CompareWithLastStep();
    DeliverContactEvents();
}

void PhysicsWorld::CollectContacts() {
    std::vector<Impl::Entry>& found = impl->found;
    found.clear();
    btCollisionDispatcher& d = impl->dispatcher;
    const int count = d.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // Bodies resting on a moving platform never fall asleep on it.
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->isKinematicObject() && !o1->isActive()) const_cast<btCollisionObject*>(o1)->activate(true);
        if (o1->isKinematicObject() && !o0->isActive()) const_cast<btCollisionObject*>(o0)->activate(true);
        // Asleep on something fixed: nothing changes here; its touches are carried below.
        if (!o0->isActive() && !o1->isActive()) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = ColliderOf(o0, p.m_index0);
            Collider* c1 = ColliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger || c1->isTrigger;
            if (trigger) {
                if (p.getDistance() >= 0) continue; // touching is not yet inside
                Collider* zone = c0->isTrigger ? c0 : c1;
                Collider* other = zone == c0 ? c1 : c0;
                if (c0->isTrigger && c1->isTrigger && c1->sequence < c0->sequence) std::swap(zone, other);
                found.push_back(
                    {Impl::Key{0, zone->sequence, BodyKey(*other)}, Impl::Pair{Impl::Kind::Trigger, zone, other}});
            } else {
                uint64_t k0 = BodyKey(*c0), k1 = BodyKey(*c1);
                if (k0 == k1) continue;
                Collider* a = c0;
                Collider* b = c1;
                glm::vec3 normal = ToGlm(p.m_normalWorldOnB); // toward body 0
                if (k1 < k0) {
                    std::swap(k0, k1);
                    std::swap(a, b);
                    normal = -normal;
                }
                found.push_back({Impl::Key{1, k0, k1},
                                 Impl::Pair{Impl::Kind::Touch, a, b, ToGlm(p.getPositionWorldOnB()), normal}});
            }
        }
    }
    // One pair per key: the first contact found stands for a touch; for a zone, the body's first
    // collider in registration order stands for the body.
    std::stable_sort(found.begin(), found.end(),
                     [](const Impl::Entry& x, const Impl::Entry& y) { return x.first < y.first; });
    std::vector<Impl::Entry>& now = impl->next;
    now.clear();
    for (Impl::Entry& e : found) {
        if (!now.empty() && now.back().first == e.first) {
            Impl::Pair& kept = now.back().second;
            if (kept.kind == Impl::Kind::Trigger && e.second.b->sequence < kept.b->sequence) kept.b = e.second.b;
            continue;
        }
        now.push_back(std::move(e));
    }
}

void PhysicsWorld::CompareWithLastStep() {
    std::vector<Impl::Entry>& now = impl->next;
    std::vector<Impl::PendingEvent>& events = impl->events;
    events.clear();
    // A resting or landing body loses its contact points for a step now and then; a touch ends
    // only after a few steps without any, so that it is not counted again.
    constexpr int kTouchGrace = 3;
    auto asleep = [](const Collider* c) {
        if (!c || !c->native) return false;
        const btCollisionObject* o = c->native->object;
        if (!o && c->native->compoundOwner && c->native->compoundOwner->native)
            o = c->native->compoundOwner->native->body.get();
        return o && !o->isActive();
    };
    // The pairs of the last step that are gone now: exits, or carried on for a while.
    const size_t fresh = now.size();
    {
        size_t j = 0;
        for (const Impl::Entry& old : impl->pairs) {
            while (j < fresh && now[j].first < old.first) ++j;
            if (j < fresh && now[j].first == old.first) {
                now[j].second.known = true;
                continue;
            }
            const Impl::Pair& pair = old.second;
            if (asleep(pair.a.Get()) && asleep(pair.b.Get())) {
                now.push_back(old);
                now.back().second.known = true;
                continue;
            }
            if (pair.kind == Impl::Kind::Trigger) events.push_back({ContactEvent::TriggerExit, pair});
            else if (pair.missing < kTouchGrace && pair.a && pair.b) {
                now.push_back(old);
                ++now.back().second.missing;
            }
        }
    }
    // The carried pairs came in key order too: merge the two runs.
    std::inplace_merge(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(fresh), now.end(),
                       [](const Impl::Entry& x, const Impl::Entry& y) { return x.first < y.first; });
    // The pairs of this step: enters and stays of zones, enters of touches.
    for (Impl::Entry& e : now) {
        Impl::Pair& pair = e.second;
        const bool had = pair.known;
        pair.known = false;
        if (pair.missing > 0) continue;
        if (pair.kind == Impl::Kind::Trigger)
            events.push_back({had ? ContactEvent::TriggerStay : ContactEvent::TriggerEnter, pair});
        else if (!had) events.push_back({ContactEvent::CollisionEnter, pair});
    }
    std::swap(impl->pairs, now);
}

void PhysicsWorld::DeliverContactEvents() {
    impl->dispatching = true;
    for (const Impl::PendingEvent& e : impl->events) {
        if (e.what != ContactEvent::CollisionEnter) SendTrigger(e.pair.a, e.pair.b, e.what);
        else SendCollision(e.pair);
        DeliverEndedPairs();
    }
    DeliverEndedPairs();
    impl->dispatching = false;
}

void PhysicsWorld::DeliverEndedPairs() {
    while (!impl->endedWhileDispatching.empty()) {
        const std::vector<Impl::Pair> ended = std::move(impl->endedWhileDispatching);
        impl->endedWhileDispatching.clear();
        for (const Impl::Pair& p : ended) SendTrigger(p.a, p.b, ContactEvent::TriggerExit, true);
    }
}

void PhysicsWorld::EndPairsOf(Collider& c) {
    const uint64_t seq = c.sequence;
    std::vector<Impl::Pair> ended;
    std::erase_if(impl->pairs, [&](const Impl::Entry& e) {
        const Impl::Pair& p = e.second;
        if (p.a.Get() != &c && p.b.Get() != &c && std::get<1>(e.first) != seq && std::get<2>(e.first) != seq)
            return false;
        ended.push_back(p);
        return true;
    });
    for (const Impl::Pair& p : ended) EndPair(*impl, p);
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {
bool Accepts(const Collider* c, int layerMask, QueryTriggers triggers) {
    if (!c || !c->isActiveAndEnabled()) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger) return false;
    const int layer = c->gameObject()->layer;
    return layer < 0 || layer > 31 || (layerMask & (1 << layer)) != 0;
}
int QueryMask(QueryTriggers triggers) { return triggers == QueryTriggers::Ignore ? kSolids : kAll; }
} // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
    SyncStructure();
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, kUnlimitedRay);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
        const PhysicsWorld* pw = nullptr;
        int layers = AllLayers;
        QueryTriggers trig = QueryTriggers::Collide;
        Collider* found = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = pw->ColliderOf(r.m_collisionObject, child);
            if (!Accepts(c, layers, trig)) return m_closestHitFraction;
            RefineBoxHit(r, normalInWorldSpace, m_rayFromWorld, m_rayToWorld);
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            found = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } cb(from, to);
    cb.pw = this;
    cb.layers = layerMask;
    cb.trig = triggers;
    cb.m_collisionFilterGroup = kDynamic;
    cb.m_collisionFilterMask = QueryMask(triggers);
    RayTest(impl->dynamics, from, to, cb);
    if (!cb.hasHit() || !cb.found) return false;
    hit.collider = cb.found;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    SyncStructure();
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* pw = nullptr;
        const btCollisionObject* self = nullptr;
        int layers = AllLayers;
        QueryTriggers trig = QueryTriggers::Collide;
        std::set<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
            Collider* c = pw->ColliderOf(other->getCollisionObject(), other->m_index);
            if (Accepts(c, layers, trig)) found.insert(c);
            return 0;
        }
    } cb;
    cb.pw = this;
    cb.self = &probe;
    cb.layers = layerMask;
    cb.trig = triggers;
    cb.m_collisionFilterGroup = kDynamic;
    cb.m_collisionFilterMask = QueryMask(triggers);
    impl->dynamics.contactTest(&probe, cb);
    out.assign(cb.found.begin(), cb.found.end());
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->sequence < b->sequence; });
    return out;
}

bool PhysicsWorld::RaycastNative(const glm::vec3& from, const glm::vec3& to, const btCollisionObject* ignore,
                                 NativeHit& out) const {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
        const btCollisionObject* skip = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != skip && ClosestRayResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            if (!r.m_collisionObject->hasContactResponse()) return m_closestHitFraction;
            RefineBoxHit(r, normalInWorldSpace, m_rayFromWorld, m_rayToWorld);
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } cb(ToBt(from), ToBt(to));
    cb.skip = ignore;
    cb.m_collisionFilterGroup = kDynamic;
    cb.m_collisionFilterMask = kSolids;
    RayTest(impl->dynamics, cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    out.object = cb.m_collisionObject;
    out.point = ToGlm(cb.m_hitPointWorld);
    out.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    out.fraction = cb.m_closestHitFraction;
    return true;
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace Physics {
bool Raycast(World& world, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, QueryTriggers triggers) {
    PhysicsWorld* pw = PhysicsWorld::Find(world);
    return pw && pw->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> OverlapSphere(World& world, const glm::vec3& center, float radius, int layerMask,
                                     QueryTriggers triggers) {
    PhysicsWorld* pw = PhysicsWorld::Find(world);
    return pw ? pw->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

int Explode(World& world, float force, const glm::vec3& origin, float radius, float upwardsModifier, ForceMode mode) {
    std::vector<Rigidbody*> bodies;
    for (Collider* c : OverlapSphere(world, origin, radius, AllLayers, QueryTriggers::Ignore)) {
        Rigidbody* rb = c->attachedRigidbody();
        if (!rb || rb->isKinematic || std::find(bodies.begin(), bodies.end(), rb) != bodies.end()) continue;
        if (glm::length(rb->position() - origin) <= radius) bodies.push_back(rb);
    }
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(force, origin, radius, upwardsModifier, mode);
    return static_cast<int>(bodies.size());
}
} // namespace Physics

} // namespace vq
