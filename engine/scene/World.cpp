/*
 * Runs the life of a world's objects frame by frame and calls the component hooks in a fixed
 * order. Components enter `live` through OnComponentAdded and, once awake, `pendingStart`;
 * RunStarts marks them started, and from then on ForEachRunning delivers the updates. Destroy just
 * sets marks, and ProcessDestroys turns these into hooks and freed storage at the end of the
 * frame. Since hooks can call back into the world, flags are set before the hook they belong to
 * runs, and lists are walked by index or through handles.
 */
#include "engine/scene/World.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"

#include <algorithm>
#include <exception>

namespace vq {

namespace {
// Frames a scene load spends before the swap, so that progress is seen between 0 and 1.
constexpr int sceneLoadFrames = 3;
} // namespace

World::World(AssetCatalogue* assets) : World(assets, assets ? &assets->classes() : nullptr) {}

World::World(const ClassDB& classes) : World(nullptr, &classes) {}

World::World(AssetCatalogue* assets, const ClassDB* classes)
    : catalogue(assets), classDB(classes),
      scheduler(
          time,
          [](ObjectId owner) {
              auto* c = static_cast<Component*>(ObjectTable::Resolve(owner));
              // Sequences stop with an inactive object but go on while just the component is
              // disabled: isEnabled is not looked at here.
              return c && !c->destroyMarked && c->gameObject()->activeInHierarchy();
          },
          [](ObjectId owner) {
              auto* c = static_cast<Component*>(ObjectTable::Resolve(owner));
              // Delayed calls need just a living owner, so they still fire while its object is
              // inactive.
              return c && !c->destroyMarked;
          },
          [](ObjectId owner, const std::string& op) {
              auto* c = static_cast<Component*>(ObjectTable::Resolve(owner));
              if (c && !c->CallOperation(op))
                  Debug::LogWarning("delayed call: " + c->gameObject()->name + " has no operation \"" + op + "\"");
          }) {}

World::~World() {
    // Tear down children before parents so that every OnDestroy still sees its parents; the
    // objects marked but not yet destroyed get their hooks too.
    std::vector<Handle<GameObject>> roots;
    for (auto& go : objects)
        if (!go->transform()->parent()) roots.emplace_back(go.get());
    DestroyNow(roots);
    objects.clear();
    subsystems.clear(); // after the objects: their last hooks may still reach them
}

// Runs one hook and turns an exception into a log line, so one failing component does not stop the
// loop that called it. The component must outlive its hook, as the log line reads its object's
// name afterwards.
void World::CallHookSafely(Component& c, const char* hook, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(hook) + " of " + c.gameObject()->name + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(hook) + " of " + c.gameObject()->name + " failed");
    }
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    go->sceneIndex = sceneIndex;
    objects.push_back(std::move(owned));
    if (parent) {
        go->transform()->parentTransform = parent;
        parent->children.push_back(go->transform());
    }
    UpdateActivation(*go, parent ? parent->gameObject()->activeInHierarchy() : true);
    return go;
}

void World::OnComponentAdded(Component& c) {
    live.push_back(&c);
    GameObject& go = *c.gameObject();
    if (!go.activeInHierarchy()) return;
    c.awoken = true;
    pendingStart.push_back(&c);
    CallHookSafely(c, "Awake", &Component::Awake);
    // Awake may have disabled or destroyed the component, or switched its object off, so the
    // conditions are read again. enabledCalled covers the case where the enabling already happened
    // inside Awake.
    if (c.isEnabled && !c.destroyMarked && go.activeInHierarchy() && !c.enabledCalled) {
        c.enabledCalled = true;
        CallHookSafely(c, "OnEnable", &Component::OnEnable);
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c.gameObject()->activeInHierarchy() || c.destroyMarked) return;
    // enabledCalled records which of the two hooks ran last, so OnEnable and OnDisable alternate
    // and a repeated change to the same value calls nothing.
    if (c.isEnabled && !c.enabledCalled) {
        c.enabledCalled = true;
        CallHookSafely(c, "OnEnable", &Component::OnEnable);
    } else if (!c.isEnabled && c.enabledCalled) {
        c.enabledCalled = false;
        CallHookSafely(c, "OnDisable", &Component::OnDisable);
    }
}

void World::OnHierarchyChanged(GameObject& object) {
    Transform* parent = object.transform()->parent();
    UpdateActivation(object, parent ? parent->gameObject()->activeInHierarchy() : true);
}

// An object is active when its parent is, its own switch is on and it is not marked for
// destruction. Hooks run just on a change, parents before children; an object switched off by
// itself stays inactive when its parent comes back.
void World::UpdateActivation(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.isActiveSelf && !object.destroyMarked;
    if (now != object.isActiveInHierarchy) {
        object.isActiveInHierarchy = now;
        // Hooks may add components: walk by index over the ones present now.
        const size_t count = object.components.size();
        for (size_t i = 0; i < count; ++i) {
            Component& c = *object.components[i];
            if (c.isTransform || c.destroyMarked) continue;
            if (now) {
                if (!c.awoken) {
                    c.awoken = true;
                    pendingStart.push_back(&c);
                    CallHookSafely(c, "Awake", &Component::Awake);
                }
                if (c.isEnabled && !c.enabledCalled && object.isActiveInHierarchy) {
                    c.enabledCalled = true;
                    CallHookSafely(c, "OnEnable", &Component::OnEnable);
                }
            } else {
                // Sequences end here for good and do not resume on reactivation. Delayed calls are
                // left alone and keep counting.
                scheduler.StopOwnedBy(c.GetInstanceID());
                if (c.enabledCalled) {
                    c.enabledCalled = false;
                    CallHookSafely(c, "OnDisable", &Component::OnDisable);
                }
            }
        }
    }
    // A hook above may have changed this object's state again; children follow what it is now.
    std::vector<Handle<GameObject>> children;
    // A copy, because hooks run for one child may change the children list; the handles skip a
    // child that is gone by its turn.
    for (Transform* child : object.ownTransform->children) children.emplace_back(child->gameObject());
    for (auto& h : children)
        if (GameObject* child = h.Get()) UpdateActivation(*child, object.isActiveInHierarchy);
}

// Marks the whole tree but calls no hook, so the objects stay in memory until ProcessDestroys. A
// second call on a marked object returns early.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyMarked) return;
    std::vector<GameObject*> tree;
    object->CollectHierarchy(tree, true);
    for (GameObject* go : tree) {
        go->destroyMarked = true;
        for (auto& c : go->components) c->destroyMarked = true;
    }
    destroyPending = true;
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (component->isTransform) {
        Destroy(component->gameObject());
        return;
    }
    component->destroyMarked = true;
    destroyPending = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform()->root()->gameObject()->persistent = true;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    c->destroyMarked = true;
    scheduler.StopOwnedBy(c->GetInstanceID());
    scheduler.CancelInvoke(c->GetInstanceID(), {});
    if (c->enabledCalled) {
        c->enabledCalled = false;
        CallHookSafely(*c, "OnDisable", &Component::OnDisable);
    }
    if (c->awoken) CallHookSafely(*c, "OnDestroy", &Component::OnDestroy);
    c->Invalidate();
    // The raw pointers in both lists must go before the erase below releases the component.
    std::erase(live, c);
    std::erase(pendingStart, c);
    auto& list = go->components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(const std::vector<Handle<GameObject>>& roots) {
    // Each tree comes down in turn, hooks first; the storage of all of them is freed in one pass
    // at the end, so that unloading a large scene stays linear.
    std::vector<GameObject*> gone;
    for (const Handle<GameObject>& h : roots) {
        GameObject* object = h.Get(); // a hook of an earlier tree may have taken this one
        if (!object) continue;
        // The whole tree, including the parts Destroy has already marked.
        std::vector<GameObject*> tree{object};
        // Grows while it is walked, which lists parents before children. For A with children B and
        // C, and D under B, the order is A, B, C, D, so the reverse walks below visit D, C, B, A.
        for (size_t i = 0; i < tree.size(); ++i)
            for (Transform* child : tree[i]->transform()->children) tree.push_back(child->gameObject());
        for (GameObject* go : tree) go->destroyMarked = true;
        // Disable and destroy hooks run children first, the way a tree comes down.
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            GameObject* go = *it;
            for (auto& c : go->components) {
                c->destroyMarked = true;
                if (c->isTransform) continue;
                scheduler.StopOwnedBy(c->GetInstanceID());
                scheduler.CancelInvoke(c->GetInstanceID(), {});
                if (c->enabledCalled) {
                    c->enabledCalled = false;
                    CallHookSafely(*c, "OnDisable", &Component::OnDisable);
                }
            }
            go->isActiveInHierarchy = false;
        }
        for (auto it = tree.rbegin(); it != tree.rend(); ++it)
            for (auto& c : (*it)->components)
                if (!c->isTransform && c->awoken) CallHookSafely(*c, "OnDestroy", &Component::OnDestroy);
        // The surviving parent must drop its pointer to the root; links inside the tree need no
        // care, as it goes as a whole.
        if (Transform* parent = object->transform()->parent()) std::erase(parent->children, object->transform());
        object->transform()->parentTransform = nullptr;
        for (GameObject* go : tree) {
            for (auto& c : go->components) c->Invalidate();
            go->Invalidate();
        }
        gone.insert(gone.end(), tree.begin(), tree.end());
    }
    if (gone.empty()) return;
    // Only these trees go now: other marked objects still have their hooks to run.
    std::sort(gone.begin(), gone.end());
    auto isGone = [&gone](const GameObject* go) { return std::binary_search(gone.begin(), gone.end(), go); };
    // isGone reads the component's object, so both component lists are filtered before the objects
    // are freed. The sort above lets it use a binary search.
    std::erase_if(live, [&](Component* c) { return isGone(c->gameObject()); });
    std::erase_if(pendingStart, [&](Component* c) { return isGone(c->gameObject()); });
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& go) { return isGone(go.get()); });
}

void World::ProcessDestroys() {
    // Destroy hooks may mark more objects: repeat until none is left.
    while (destroyPending) {
        // Cleared before the scan, so a Destroy made by a hook sets it again and causes another
        // round.
        destroyPending = false;
        std::vector<GameObject*> roots;
        std::vector<Component*> loose;
        for (auto& go : objects) {
            if (go->destroyMarked) {
                Transform* parent = go->transform()->parent();
                // Just the topmost marked object of a tree is collected; DestroyNow reaches the
                // rest through it.
                if (!parent || !parent->gameObject()->destroyMarked) roots.push_back(go.get());
            } else {
                for (auto& c : go->components)
                    if (c->destroyMarked) loose.push_back(c.get());
            }
        }
        for (Component* c : loose) DestroyComponentNow(c);
        DestroyNow(std::vector<Handle<GameObject>>(roots.begin(), roots.end()));
    }
}

template <class Fn> void World::ForEachRunning(Fn&& fn) {
    // The count is taken first, so components added by a callback are not visited in this pass;
    // the second bound covers a list that got shorter.
    const size_t count = live.size();
    for (size_t i = 0; i < count && i < live.size(); ++i) {
        Component* c = live[i];
        if (!c->started || c->destroyMarked || !c->isEnabled || !c->owner->isActiveInHierarchy) continue;
        fn(*c);
    }
}

void World::RunStarts() {
    // Starts may create components that need starting too; they wait for the next frame.
    std::vector<Component*> batch;
    batch.swap(pendingStart);
    std::vector<Component*> keep;
    // Handles, because an earlier Start may have destroyed a later entry of the batch.
    std::vector<Handle<Component>> handles(batch.begin(), batch.end());
    for (auto& h : handles) {
        Component* c = h.Get();
        if (!c || c->started || c->destroyMarked) continue;
        if (!c->isEnabled || !c->owner->isActiveInHierarchy) {
            keep.push_back(c);
            continue;
        }
        c->started = true;
        CallHookSafely(*c, "Start", &Component::Start);
    }
    pendingStart.insert(pendingStart.begin(), keep.begin(), keep.end());
}

void World::RunFixedSteps() {
    constexpr double eps = 1e-9;
    const double frameDelta = time.deltaTime;
    const double frameTime = time.time;
    // Fixed time catches up with game time in whole steps and the remainder waits. With steps of
    // 0.02 s and both clocks at 0, a frame of 0.05 s runs steps to 0.02 and 0.04 and leaves 0.01
    // s. eps keeps rounding in the sums from delaying a due step, and timeScale is read every
    // round, so a hook that sets it to 0 ends the loop.
    while (time.fixedTime + time.fixedDeltaTime <= frameTime + eps && time.timeScale > 0) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        ForEachRunning([this](Component& c) { CallHookSafely(c, "FixedUpdate", &Component::FixedUpdate); });
        if (physicsStep) physicsStep(time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    time.deltaTime = frameDelta;
}

void World::Frame(double frameSeconds) {
    ++time.frameCount;
    time.unscaledDeltaTime = frameSeconds;
    time.unscaledTime += frameSeconds;
    // The cap limits how far game time jumps after a stall. With a maximum of 0.25 and a time
    // scale of 0.5, a frame of 1 s adds 0.125 s to game time and the full 1 s to unscaledTime.
    time.deltaTime = std::min(frameSeconds, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;

    Input::BeginFrame();
    AdvanceSceneLoads();
    RunStarts();
    RunFixedSteps();
    ForEachRunning([this](Component& c) { CallHookSafely(c, "Update", &Component::Update); });
    scheduler.Tick();
    scheduler.TickInvokes();
    ForEachRunning([this](Component& c) { CallHookSafely(c, "LateUpdate", &Component::LateUpdate); });
    if (render) render();
    scheduler.TickEndOfFrame();
    ProcessDestroys();
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex = buildIndex;
    op->framesLeft = sceneLoadFrames;
    loads.push_back(op);
    return op;
}

void World::AdvanceSceneLoads() {
    if (loads.empty()) return;
    auto op = loads.front();
    // With sceneLoadFrames at 3 the calls leave 2, 1 and 0 frames: progress reads 0.3, then 0.6,
    // and the third call swaps the scene. Queued loads wait their turn, since just the front one
    // counts down.
    if (--op->framesLeft > 0) {
        op->progress = 0.9f * static_cast<float>(sceneLoadFrames - op->framesLeft) / sceneLoadFrames;
        return;
    }
    // Taken off the queue before loading, as hooks run by the load may queue another one; `op`
    // keeps the operation alive.
    loads.erase(loads.begin());
    op->failed = !LoadSceneNow(op->sceneIndex);
    // A failed load also ends with progress 1 and isDone, so callers tell it apart by `failed`.
    op->progress = 1;
    op->isDone = true;
}

void World::UnloadScene() {
    std::vector<Handle<GameObject>> roots;
    for (GameObject* go : RootObjects())
        if (!go->persistent) roots.emplace_back(go);
    DestroyNow(roots);
}

bool World::LoadSceneNow(int buildIndex) {
    if (!catalogue) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " cannot load: the world has no asset catalogue");
        return false;
    }
    // A scene that cannot load leaves the current one in place.
    if (!catalogue->HasScene(buildIndex)) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " is not in the build list or did not load");
        return false;
    }
    UnloadScene();
    // Set before the objects are built, because CreateGameObject stamps them with it.
    sceneIndex = buildIndex;
    return catalogue->InstantiateScene(buildIndex, *this);
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects.size());
    for (auto& go : objects)
        if (!go->destroyMarked) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects)
        if (!go->transform()->parent() && !go->destroyMarked) out.push_back(go.get());
    return out;
}

// A plain name matches an active object at any depth, the first in creation order. In a path the
// first part must name a root; if the rest is not found below it, a later root of the same name is
// tried.
GameObject* World::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (auto& go : objects) {
        if (go->destroyMarked || !go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (go->name == name) return go.get();
        } else if (!go->transform()->parent() && go->name == first) {
            Transform* t = go->transform()->Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& go : objects)
        if (!go->destroyMarked && go->activeInHierarchy() && go->tag == tag) return go.get();
    return nullptr;
}

void World::SendApplicationFocus(bool focused) {
    std::vector<Handle<Component>> targets;
    // Collected first, since a handler may add or destroy components; a handle whose component is
    // gone is skipped.
    ForEachRunning([&](Component& c) { targets.emplace_back(&c); });
    for (auto& h : targets)
        if (Component* c = h.Get()) {
            try {
                c->OnApplicationFocus(focused);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("OnApplicationFocus failed: ") + e.what());
            }
        }
}

void World::SendApplicationQuit() {
    std::vector<Handle<Component>> targets;
    ForEachRunning([&](Component& c) { targets.emplace_back(&c); });
    for (auto& h : targets)
        if (Component* c = h.Get()) CallHookSafely(*c, "OnApplicationQuit", &Component::OnApplicationQuit);
}

} // namespace vq
