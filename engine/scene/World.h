#pragma once
// The runtime of one game: its objects, its clocks, its sequences and its frame.
//
// One frame, in order:
//   1. scene loads in flight advance; a load that completes swaps the scene in now, so the new
//      objects get their Start in this same frame;
//   2. Start of every component that is awake, enabled and not started yet;
//   3. fixed steps (0.02 s of game time each; none while the time scale is 0, several after a
//      slow frame): FixedUpdate, then the physics step and its contact callbacks;
//   4. Update;
//   5. timed sequences whose waits are due, then delayed calls;
//   6. LateUpdate;
//   7. rendering;
//   8. sequences waiting for the end of the frame;
//   9. destruction of everything marked by Destroy.
// Components created during a frame get their first Update in the next one.

#include "engine/scene/GameObject.h"
#include "engine/tasks/Scheduler.h"
#include "engine/time/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace vq {

class AssetCatalogue;
class ClassDB;

/// A scene load in progress; progress runs 0..1 and isDone turns true when the scene is in place.
struct AsyncOperation {
    int sceneIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    int framesLeft = 0;
};

class World {
public:
    /// A world whose scenes come from `assets`, with the classes that catalogue knows.
    explicit World(AssetCatalogue* assets = nullptr);
    /// A world without content whose components still find their classes (operations by name).
    explicit World(const ClassDB& classes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Scheduler& tasks() { return scheduler; }
    AssetCatalogue* assets() const { return catalogue; }
    /// The registered classes of this world's components; nullptr for a bare world.
    const ClassDB* classes() const { return classDB; }

    /// The subsystem of type T that plugs into this world (its physics, its tweens), or nullptr
    /// when none was set. The world keeps it until it is replaced or the world ends, after
    /// every object of the world is destroyed.
    template <class T> std::shared_ptr<T> Subsystem() const;
    template <class T> T& SetSubsystem(std::shared_ptr<T> subsystem);

    /// Advances one frame of `frameSeconds` real time.
    void Frame(double frameSeconds);

    /// A new active root object (or a child of `parent`), in the current scene.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Marks an object and its descendants for destruction at the end of this frame.
    void Destroy(GameObject* object);
    /// Marks one component for destruction at the end of this frame.
    void Destroy(Component* component);
    /// Keeps the root of `object`'s tree alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// Starts loading scene `buildIndex`; it replaces every object not kept across loads.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    int activeSceneIndex() const { return sceneIndex; }
    /// Builds scene `buildIndex` at once, without a frame of loading (start-up and tests).
    bool LoadSceneNow(int buildIndex);

    /// Every object, roots and children, that is not marked destroyed.
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> RootObjects() const;
    /// The first active object named `name` (a path "A/B" looks below root A).
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Application events, delivered to every active and enabled component.
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// Hooks for the subsystems that plug into the frame.
    std::function<void(double stepSeconds)> physicsStep;
    std::function<void()> render;

    // Used by GameObject and Component.
    void OnHierarchyChanged(GameObject& root);
    void OnComponentAdded(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void CallHookSafely(Component& c, const char* hook, void (Component::*fn)());

private:
    friend class GameObject;
    friend class Transform;
    void UpdateActivation(GameObject& object, bool parentActive);
    void RunStarts();
    void RunFixedSteps();
    template <class Fn> void ForEachRunning(Fn&& fn);
    void AdvanceSceneLoads();
    void ProcessDestroys();
    /// Destroys these trees now, with their hooks; the objects kept across loads are not spared.
    void DestroyNow(const std::vector<Handle<GameObject>>& roots);
    void DestroyComponentNow(Component* c);
    void UnloadScene();
    World(AssetCatalogue* assets, const ClassDB* classes);

    AssetCatalogue* catalogue;
    const ClassDB* classDB;
    Scheduler scheduler;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> live; // every component but the transforms, in creation order
    std::vector<Component*> pendingStart;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    bool destroyPending = false;
    int sceneIndex = -1;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> subsystems;
};

template <class T> std::shared_ptr<T> World::Subsystem() const {
    for (const auto& [type, subsystem] : subsystems)
        if (type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(subsystem);
    return nullptr;
}

template <class T> T& World::SetSubsystem(std::shared_ptr<T> subsystem) {
    T& ref = *subsystem;
    for (auto& [type, held] : subsystems)
        if (type == std::type_index(typeid(T))) {
            held = std::move(subsystem);
            return ref;
        }
    subsystems.emplace_back(std::type_index(typeid(T)), std::move(subsystem));
    return ref;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* go : AllObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* go : AllObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

} // namespace vq
