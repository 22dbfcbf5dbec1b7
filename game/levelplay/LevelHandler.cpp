/*
 * Prepares the gameplay controller for a run and has it spawn the player's vehicle. There are two
 * entries, spawnCar and spawnCarOnSkip, which differ only in where the vehicle starts; both then
 * load the level record and the vehicle and hand over the level's cameras and sound. The spawn
 * point has to be chosen first, because SpawnVehicle copies it to the controller just before the
 * spawn.
 */
#include "game/levelplay/LevelHandler.h"

#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/LevelContent.h"
#include "game/levelplay/StartAnimationHandler.h"

namespace vq {

Handle<LevelHandler> LevelHandler::instance;

void LevelHandler::spawnCar() {
    // If no start animation is found among the children, the spawn point already in the field is
    // used.
    if (auto* sah = gameObject()->GetComponentInChildren<StartAnimationHandler>(true))
        vehicleSpawnPoint = sah->GetSpawnPoint();
    LevelStartHandling();
    HandOverExtras();
}

void LevelHandler::spawnCarOnSkip() {
    vehicleSpawnPoint = NewCarPosition;
    LevelStartHandling();
    HandOverExtras();
}

void LevelHandler::LevelStartHandling() {
    FetchCurrentLevelData();
    SpawnVehicle();
    // Handed over even when empty, unlike the optional extras.
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->levelEndCamera = endCamera;
}

void LevelHandler::FetchCurrentLevelData() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    DataBase* db = ToolsManager::DB();
    if (!gc || !db || !world().assets()) return;
    // Gives null when the record cannot be loaded. No reason is asked for here, so the failure is
    // not logged at this point.
    gc->selectedLevelData = LoadCurrentLevelRecord(*world().assets(), db->allData);
}

void LevelHandler::SpawnVehicle() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    DataBase* db = ToolsManager::DB();
    if (!gc || !db || !world().assets()) return;
    std::string why;
    // The prefab and the spawn point must both be on the controller before its SpawnVehicle runs.
    gc->selectedVehiclePrefab = LoadSelectedVehicle(*world().assets(), db->allData, &why);
    if (!gc->selectedVehiclePrefab) Debug::LogError("LevelHandler: no vehicle to spawn: " + why);
    gc->vehicleSpawnPoint = vehicleSpawnPoint;
    gc->SpawnVehicle();
}

void LevelHandler::HandOverExtras() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (!gc) return;
    // Extras the level does not have are skipped, so the controller keeps whatever it held before.
    if (audienceAudioSource) gc->level3DAudioSource = audienceAudioSource;
    if (tutorialCam) gc->tutorialCamera = tutorialCam;
}

void LevelHandler::Bind(Binder<LevelHandler>& b) {
    b.Field("vehicleSpawnPoint", &LevelHandler::vehicleSpawnPoint);
    b.Field("NewCarPosition", &LevelHandler::NewCarPosition);
    b.Field("endCamera", &LevelHandler::endCamera);
    b.Field("audienceAudioSource", &LevelHandler::audienceAudioSource);
    b.Field("tutorialCam", &LevelHandler::tutorialCam);
    b.Op("spawnCar", &LevelHandler::spawnCar);
    b.Op("spawnCarOnSkip", &LevelHandler::spawnCarOnSkip);
    b.Op("LevelStartHandling", &LevelHandler::LevelStartHandling);
    b.Op("FetchCurrentLevelData", &LevelHandler::FetchCurrentLevelData);
    b.Op("SpawnVehicle", &LevelHandler::SpawnVehicle);
}

} // namespace vq
