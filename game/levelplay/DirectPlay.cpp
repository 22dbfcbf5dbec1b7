#include "game/levelplay/DirectPlay.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/LevelContent.h"
#include "game/ui/loadingscreen.h"

namespace vq {

bool PlayLevelDirectly(World& world, int mode, int level, int vehicle, std::string* why) {
    GameManager* gm = ToolsManager::GameManager();
    DataBase* db = ToolsManager::DB();
    if (!gm || !db || !world.assets()) {
        if (why) *why = "the start-up services are missing";
        return false;
    }
    AllData& data = db->allData;
    if (mode < 0 || mode > 2) {
        if (why) *why = "the mode must be 0, 1 or 2";
        return false;
    }
    AllData wanted = data;
    wanted.lastSelectedGameMode = mode;
    if (mode == 0) wanted.lastSelectedLevel_Mode1 = level;
    else wanted.lastSelectedLevel_Mode2 = level;
    if (vehicle >= 0) wanted.lastSelectedVehicle = vehicle;
    // The loaders say which slot is missing or which file did not load.
    std::string reason;
    if (!LoadCurrentLevelRecord(*world.assets(), wanted, &reason) ||
        !LoadCurrentLevelScenery(*world.assets(), wanted, &reason) ||
        !LoadSelectedVehicle(*world.assets(), wanted, &reason)) {
        if (why) *why = reason;
        return false;
    }
    // A level or a vehicle that this save has not unlocked is played as a trial: the save keeps
    // what it held before, rather than a locked level completed or a locked vehicle selected.
    const std::vector<bool>* levels = mode == 0   ? &data.unlockedLevels_Mode1
                                      : mode == 1 ? &data.unlockedLevels_Mode2
                                                  : nullptr;
    const bool levelLocked = levels && (level >= static_cast<int>(levels->size()) || !(*levels)[level]);
    const bool vehicleLocked =
        vehicle >= 0 && (vehicle >= static_cast<int>(data.unlockedVehicles.size()) || !data.unlockedVehicles[vehicle]);
    if (const std::string& course = CourseOverride(); !course.empty()) {
        // A course from outside the level slots: nothing it does is the slot's progress.
        db->BeginTrial();
        Debug::Log("playing the course " + course + " with level " + std::to_string(mode) + ":" +
                   std::to_string(level) + "'s record, as a trial, which the save keeps nothing of");
    } else if (levelLocked || vehicleLocked) {
        db->BeginTrial();
        std::string what = levelLocked ? "level " + std::to_string(mode) + ":" + std::to_string(level) : "";
        if (vehicleLocked) what += (levelLocked ? " and vehicle " : "vehicle ") + std::to_string(vehicle);
        Debug::Log(what + (levelLocked && vehicleLocked ? " are" : " is") +
                   " locked in this save: playing a trial, which the save keeps nothing of");
    }
    data.lastSelectedGameMode = wanted.lastSelectedGameMode;
    data.lastSelectedLevel_Mode1 = wanted.lastSelectedLevel_Mode1;
    data.lastSelectedLevel_Mode2 = wanted.lastSelectedLevel_Mode2;
    data.lastSelectedVehicle = wanted.lastSelectedVehicle;
    // The shell's start-up waits (with the consent question or the loading screen over them) are
    // skipped for this run.
    gm->StopAllCoroutines();
    for (loadingscreen* cover : world.FindObjectsOfType<loadingscreen>()) world.Destroy(cover->gameObject());
    gm->StartCoroutine(gm->CR_LoadScene(Constants::sceneIndex_GameMode1, false, 0));
    return true;
}

void AddBotDriver(World& world) {
    GameObject* go = world.CreateGameObject("Autopilot");
    go->AddComponent<BotDriver>();
    world.DontDestroyOnLoad(go);
}

} // namespace vq
