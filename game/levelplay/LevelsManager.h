#pragma once
// One per game scene: creates the selected level's scenery, raises the level-started event and
// puts the level's time value on the HUD.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "game/core/Level.h"

namespace vq {

class AnalyticsEvents;

class LevelsManager final : public Component {
public:
    const Level* levelData = nullptr;
    Handle<AnalyticsEvents> analyticsEvents; // scene
    Handle<GameObject> spawnedLevel;

    void Start() override;
    void SpawnLevel();
    void LevelDataHandling();
    void LevelStartHandling();

    static void Bind(Binder<LevelsManager>& b);
};

} // namespace vq
