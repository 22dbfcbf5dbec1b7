/*
 * Reads an animation clip only for its length, then hands the wait and the activation to a
 * coroutine. Without a clip the length stays 0 and the same path runs, so the objects still come
 * up.
 */
#include "game/ui/StartMyWay.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace vq {

void StartMyWay::Start() {
    float seconds = 0;
    std::shared_ptr<const AnimationClip> loaded;
    if (AssetCatalogue* assets = world().assets(); assets && !clip.empty()) loaded = assets->LoadAnimation(clip.path);
    if (loaded) seconds = loaded->length;
    else
        // Nothing stays hidden for want of the clip: the objects come up at once.
        Debug::LogWarning("StartMyWay on " + gameObject()->name + ": no animation clip \"" + clip.path +
                          "\"; showing its objects at once");
    StartCoroutine(CR_Show(seconds));
}

Task StartMyWay::CR_Show(float seconds) {
    co_await WaitSeconds(seconds);
    // Handles are resolved only after the wait, so an object that no longer exists by then is
    // skipped and the rest still come up.
    for (const Handle<GameObject>& o : objs)
        if (GameObject* go = o.Get()) go->SetActive(true);
}

void StartMyWay::Bind(Binder<StartMyWay>& b) {
    b.Field("objs", &StartMyWay::objs);
    b.Field("clip", &StartMyWay::clip);
}

} // namespace vq
