/*
 * Builds an object around its transform, attaches further components and calls operations on them
 * by name. Both ways of adding a component end in Attach, which links it to the object before
 * telling the world. SetActive stores only the object's own flag and leaves the effect on the
 * hierarchy to the world.
 */
#include "engine/scene/GameObject.h"

#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/World.h"

namespace vq {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), ownerWorld(&world) {
    // The transform skips Attach, so OnComponentAdded does not run for it.
    auto t = std::make_unique<Transform>();
    t->isTransform = true;
    ownTransform = t.get();
    t->owner = this;
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, so that their handles empty before the object's own.
    while (!components.empty()) components.pop_back();
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    ownerWorld->OnHierarchyChanged(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ClassInfo* info) {
    Component* c = component.get();
    c->owner = this;
    // Looks up the runtime type, not the static Component type; the AddComponent template relies
    // on this, as it passes no info.
    if (!info)
        if (const ClassDB* classes = ownerWorld->classes()) info = classes->Find(std::type_index(typeid(*c)));
    c->classInfo = info;
    components.push_back(std::move(component));
    // Comes last so that the world sees owner, class info and list entry in place.
    ownerWorld->OnComponentAdded(*c);
    return c;
}

Component* GameObject::AddComponent(const ClassInfo& info) {
    if (info.kind != ClassInfo::Kind::Component || !info.createComponent) return nullptr;
    return Attach(info.createComponent(), &info);
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const {
    // Returning here drops the whole subtree, even children that are not marked themselves.
    if (destroyMarked || (!includeInactive && !isActiveInHierarchy)) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : ownTransform->children) child->gameObject()->CollectHierarchy(out, includeInactive);
}

int GameObject::SendMessage(std::string_view op) { return SendMessage(op, Value::None()); }

int GameObject::SendMessage(std::string_view op, const Value& argument) {
    int calls = 0;
    // Handlers may add or remove components: walk a snapshot of handles.
    std::vector<Handle<Component>> snapshot;
    for (auto& c : components) snapshot.emplace_back(c.get());
    for (auto& h : snapshot) {
        Component* c = h.Get();
        // A handler run earlier in this loop may have destroyed or marked this component.
        // Components added meanwhile are not in the snapshot and get no call.
        if (!c || c->destroyMarked || !c->GetClassInfo()) continue;
        if (ClassDB::Call(*c->GetClassInfo(), c, op, argument)) ++calls;
    }
    return calls;
}

} // namespace vq
