/*
 * Routes a component's requests to the world of its owner: enable changes are reported there, and
 * coroutines and delayed calls go to the world's tasks under this component's instance id. Calls
 * by name go through ClassDB instead. transform() and world() dereference the owner unchecked, so
 * what builds on them needs an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace vq {

Transform* Component::transform() const { return owner->transform(); }

World& Component::world() const { return owner->world(); }

void Component::SetEnabled(bool value) {
    // A transform ignores this call, and setting the same value again returns before the world is
    // told a second time.
    if (isEnabled == value || isTransform) return;
    isEnabled = value;
    world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

TaskRef Component::StartCoroutine(Task task) {
    // Both refusals return an empty TaskRef; only the inactive object also logs a warning.
    if (!owner || destroyMarked) return {};
    if (!owner->activeInHierarchy()) {
        Debug::LogWarning("StartCoroutine on " + owner->name +
                          (classInfo ? " (" + classInfo->name + ")" : std::string()) +
                          ": the object is inactive, so the sequence does not start");
        return {};
    }
    return world().tasks().Start(std::move(task), GetInstanceID());
}

void Component::StopCoroutine(const TaskRef& task) { world().tasks().Stop(task); }

void Component::StopAllCoroutines() { world().tasks().StopOwnedBy(GetInstanceID()); }

void Component::Invoke(std::string_view operation, double delaySeconds) {
    // The zero is the repeat interval, so InvokeRepeating with 0 seconds makes this same call.
    world().tasks().Invoke(GetInstanceID(), std::string(operation), delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds) {
    world().tasks().Invoke(GetInstanceID(), std::string(operation), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view operation) { world().tasks().CancelInvoke(GetInstanceID(), operation); }

void Component::CancelInvoke() { world().tasks().CancelInvoke(GetInstanceID(), {}); }

bool Component::IsInvoking(std::string_view operation) const {
    return world().tasks().IsInvoking(GetInstanceID(), operation);
}

bool Component::CallOperation(std::string_view operation, const Value& argument) {
    // Without class info this is false and ClassDB is not asked.
    return classInfo && ClassDB::Call(*classInfo, this, operation, argument);
}

bool Component::CallOperation(std::string_view operation) { return CallOperation(operation, Value::None()); }

} // namespace vq
