/*
 * Builds the selected level when the game scene starts. The scenery is created first and the
 * level-started event sent, then the level's record is loaded and its time put on the HUD. Both
 * steps read the same saved selection but fail separately: missing scenery is logged and the
 * record is still handled.
 */
#include "game/levelplay/LevelsManager.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelContent.h"
#include "game/services/AnalyticsEvents.h"

namespace vq {

void LevelsManager::Start() { LevelStartHandling(); }

void LevelsManager::LevelStartHandling() {
    SpawnLevel();
    LevelDataHandling();
}

void LevelsManager::SpawnLevel() {
    DataBase* db = ToolsManager::DB();
    if (!db || !world().assets()) return;
    const AllData& data = db->allData;
    std::string why;
    auto scenery = LoadCurrentLevelScenery(*world().assets(), data, &why);
    if (!scenery) {
        // Returning here also skips the level-started event, so a level without scenery is not
        // reported as started.
        Debug::LogError("LevelsManager: no level scenery to spawn: " + why);
        return;
    }
    GameObject* level = world().assets()->Instantiate(*scenery, world());
    if (level) {
        // Overrides the root placement stored in the prefab, so the level sits at the origin; the
        // scale is left alone. The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
        level->transform()->localPosition = glm::vec3(0.0f);
        level->transform()->localRotation = glm::quat(1, 0, 0, 0);
    }
    spawnedLevel = level;
    const int mode = data.lastSelectedGameMode;
    // Only modes 0 and 1 are reported; others play without an event.
    if (mode == 0 || mode == 1) {
        const std::string name = AnalyticsEvents::LevelStartedEvent(mode, CurrentLevelIndex(data));
        if (analyticsEvents) analyticsEvents->TriggerAnalyticsEvent(name);
    }
}

void LevelsManager::LevelDataHandling() {
    DataBase* db = ToolsManager::DB();
    if (!db || !world().assets()) return;
    std::string why;
    levelData = LoadCurrentLevelRecord(*world().assets(), db->allData, &why);
    // On failure levelData is null and the time on the HUD is left as it was.
    if (!levelData) {
        Debug::LogError("LevelsManager: no level record: " + why);
        return;
    }
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->SetTime(levelData->time);
}

void LevelsManager::Bind(Binder<LevelsManager>& b) {
    b.Field("analyticsEvents", &LevelsManager::analyticsEvents);
    b.Op("SpawnLevel", &LevelsManager::SpawnLevel);
    b.Op("LevelDataHandling", &LevelsManager::LevelDataHandling);
    b.Op("LevelStartHandling", &LevelsManager::LevelStartHandling);
}

} // namespace vq
