#pragma once
// Inside each level's scenery: picks the start animation (and its spawn point) of this run
// and remembers, across scene loads, whether the player skipped the start animation.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace vq {

class LevelHandler;

class StartAnimationHandler final : public Component {
public:
    std::vector<Handle<Transform>> spawnPoint;     // content: one per start animation
    std::vector<Handle<GameObject>> animationsObj; // content: the start animations
    Handle<LevelHandler> lh;
    /// The player pressed the HUD's skip button; kept across scene loads until a panel clears it.
    static bool skipped;
    static Handle<StartAnimationHandler> instance; // declared; nothing assigns it

    void Awake() override;
    void Start() override;

    Transform* GetSpawnPoint() const;
    void IncrementLevelStartAnimation();
    void fivesec();
    void cancelInvoke();
    void PlayCurrentSoundEffect();

    static void Bind(Binder<StartAnimationHandler>& b);

private:
    int index = 0;
};

} // namespace vq
