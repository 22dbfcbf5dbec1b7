#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Objects are owned by their World; code keeps Handles, never raw pointers, across frames.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

class Transform;
class World;
struct ClassInfo;
struct Value;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return isActiveSelf; }
    /// Active itself and under active parents.
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    /// Activates or deactivates the object; hooks of the objects that change run at once.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return ownTransform; }
    World& world() const { return *ownerWorld; }
    /// Set once Destroy has been asked for; the object goes at the end of the frame.
    bool IsDestroyed() const { return destroyMarked; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants (depth first; inactive ones only when asked).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* AddComponent();
    /// Adds a component of a registered class; nullptr when the class is not a component.
    Component* AddComponent(const ClassInfo& info);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Calls operation `op` on every component of this object that has it; returns how many did.
    int SendMessage(std::string_view op);
    int SendMessage(std::string_view op, const Value& argument);

private:
    friend class World;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> component, const ClassInfo* info);
    void CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const;

    World* ownerWorld;
    Transform* ownTransform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false;
    bool destroyMarked = false;
    bool persistent = false;
    int sceneIndex = -1;
};

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (!c->destroyMarked)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (!c->destroyMarked)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectHierarchy(all, includeInactive);
    for (GameObject* go : all)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectHierarchy(all, includeInactive);
    std::vector<T*> out;
    for (GameObject* go : all)
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T()), nullptr));
}

} // namespace vq

#include "engine/scene/Transform.h"

namespace vq {
template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}
} // namespace vq
