#pragma once
// The base of every behaviour attached to a scene object.
//
// Hooks run in this order per component: Awake (once, when its object is first active in the
// hierarchy), OnEnable (each time it becomes enabled while active), Start (once, before its
// first Update), then FixedUpdate / Update / LateUpdate each frame; OnDisable mirrors OnEnable
// and OnDestroy ends it. See World.h for the frame.

#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

#include <string>
#include <string_view>

namespace vq {

class GameObject;
class Transform;
class World;
struct ClassInfo;
struct Value;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    World& world() const;

    bool enabled() const { return isEnabled; }
    /// Enables or disables this component; runs OnEnable / OnDisable at once when its object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    /// The registered class of this component (nullptr for unregistered test types).
    const ClassInfo* GetClassInfo() const { return classInfo; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The application gained (true) or lost (false) focus.
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    // Physics events (engine/physics), delivered to the components of both objects after a step.
    /// `other` started overlapping a trigger of this object, or this object's trigger overlaps `other`.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// Every physics step while the overlap lasts.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// The overlap ended, or one of the two colliders was disabled or destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// A solid collider of this object started touching another one.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Timed sequences, owned by this component: they stop when its object is deactivated or destroyed.
    /// Runs `task` at once up to its first wait, then each frame as its waits come due.
    TaskRef StartCoroutine(Task task);
    void StopCoroutine(const TaskRef& task);
    void StopAllCoroutines();

    // Delayed calls by operation name, in game time; they go on while this component is disabled.
    void Invoke(std::string_view operation, double delaySeconds);
    void InvokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    /// Calls one of this component's operations by name; false when its class has none of that name.
    bool CallOperation(std::string_view operation, const Value& argument);
    bool CallOperation(std::string_view operation);

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;
    const ClassInfo* classInfo = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool destroyMarked = false;
    bool isTransform = false;
};

} // namespace vq
