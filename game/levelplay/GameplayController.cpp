/*
 * Runs a level from scene start to its end, acting as the hub that the HUD and the countdown reach
 * through ToolsManager. The car is spawned at the spawn point, the timed start holds it on the
 * handbrake, and the countdown later turns the chase camera on. LevelCompleteHandling and
 * LevelFailHandling each latch a flag that shuts out the other, a second end and any later revive.
 * RevivePlayer puts the same car back at the checkpoint while neither flag is set.
 */
#include "game/levelplay/GameplayController.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraLookAtPlayer.h"
#include "game/cameras/PointToSpawn.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/HUDListner.h"
#include "game/services/AdsManager.h"
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {
CarController* CarOf(GameObject* vehicle) { return vehicle ? vehicle->GetComponent<CarController>() : nullptr; }
Rigidbody* BodyOf(GameObject* vehicle) { return vehicle ? vehicle->GetComponent<Rigidbody>() : nullptr; }
// One-shot effects go through the shared sound source; without a sound manager or a source the
// call does nothing.
void PlayOnEffects(ClipPtr clip) {
    SoundManager* sm = ToolsManager::SoundManager();
    if (sm && sm->soundSource) sm->soundSource->PlayOneShot(clip);
}
} // namespace

// The time scale is global to the world and pausing sets it to 0, so a new level puts it back to 1
// before anything runs.
void GameplayController::Awake() {
    ToolsManager::gameplayController = this;
    world().time.timeScale = 1;
}

// The chase camera stays off from here until the countdown finishes, which leaves the view to the
// start camera.
void GameplayController::Start() {
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlayMusic_Game();
    CameraController_Status(false);
    Skip_LevelShowCinematic();
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitialAd();
}

void GameplayController::HUD_Status(bool on) {
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->gameObject()->SetActive(on);
}

void GameplayController::CameraController_Status(bool on) {
    if (cameraController) cameraController->gameObject()->SetActive(on);
}

// Both handles may be empty, and each is then passed over on its own.
void GameplayController::Skip_LevelShowCinematic() {
    if (startCinematicCamera) startCinematicCamera->SetActive(true);
    if (levelShowCinematic) levelShowCinematic->SetActive(false);
}

void GameplayController::SpawnVehicle() {
    if (!selectedVehiclePrefab || !vehicleSpawnPoint || !world().assets()) {
        Debug::LogWarning("GameplayController: no vehicle or spawn point to spawn with");
        return;
    }
    GameObject* car = world().assets()->Instantiate(*selectedVehiclePrefab, world(), vehicleSpawnPoint.Get());
    if (!car) return;
    // The car is a child of the spawn point, so a zero offset and the identity rotation put it
    // exactly on that point, whatever pose the prefab was saved with.
    car->transform()->localPosition = glm::vec3(0.0f);
    car->transform()->localRotation = glm::quat(1, 0, 0, 0);
    spawnedVehicle = car;
    // The camera follows the CarController rather than the object, so the target has to be set
    // again for each newly spawned car.
    if (cameraController) cameraController->SetTarget(CarOf(car));
}

void GameplayController::LevelStartWithTimer_Handling() {
    if (HUDListner* hud = ToolsManager::hudListner.Get()) {
        // The order matters: the gas hold is dropped first, since skipping the start show leaves
        // it on, then the gas value is cleared, and the handbrake press last publishes both
        // changes to the driving inputs.
        hud->ReleaseGasHold();
        HUDListner::gasInput = 0;
        hud->OnPress_Handbrake();
    } else {
        // Without a HUD the static value is still cleared, so that gas left from earlier does not
        // carry over.
        HUDListner::gasInput = 0;
    }
    if (countdownTimer) countdownTimer->SetActive(true);
}

// Shows the overlay only. The level does not count as complete until LevelCompleteHandling runs.
void GameplayController::LoadComplete() {
    if (loadingForAd_Comp) loadingForAd_Comp->SetActive(true);
}

void GameplayController::LevelCompleteHandling() {
    // The first end to arrive wins: a crash after the finish, or a finish after a crash, changes
    // nothing.
    if (levelComplete || levelFail) return;
    levelComplete = true;
    if (blackScreen) blackScreen->SetActive(true);
    world().time.timeScale = 1;
    SoundManager* sm = ToolsManager::SoundManager();
    if (sm) {
        // A little under the effects' volume, and silent with them: |v - 0.2| was heard at 0.2
        // with the sound switched off.
        const float v = sm->soundSource ? sm->soundSource->volume() : 1.0f;
        // At volume 1 the vocal plays at 0.8, and from 0.2 downwards it is silent.
        sm->PlaySoundWithVolume(sm->goodJobVocal, std::max(v - 0.2f, 0.0f));
    }
    // The driven car is removed and a fresh instance of the same prefab is shown in its place, so
    // the show car carries over no damage, speed or input state. The spawnedVehicle handle is not
    // pointed at the new one.
    if (spawnedVehicle) world().Destroy(spawnedVehicle.Get());
    // A PointToSpawn found in the scene replaces a point set earlier; if none is found, the
    // earlier one is kept.
    if (PointToSpawn* point = world().FindObjectOfType<PointToSpawn>()) pointToSpawn = point->transform();
    if (pointToSpawn && selectedVehiclePrefab && world().assets()) {
        GameObject* show = world().assets()->Instantiate(*selectedVehiclePrefab, world());
        if (show) {
            show->transform()->SetPosition(pointToSpawn->position());
            show->transform()->SetRotation(pointToSpawn->rotation());
            if (Rigidbody* rb = BodyOf(show)) {
                // The show car is left to physics, but its position is locked along Z.
                rb->SetKinematic(false);
                rb->SetConstraints(RigidbodyConstraints::FreezePositionZ);
            }
        }
    }
    if (sm) PlayOnEffects(sm->levelComplete);
    if (levelEndCamera) levelEndCamera->SetActive(true);
    CameraController_Status(false);
    GameManager* gm = ToolsManager::GameManager();
    DataBase* db = ToolsManager::DB();
    if (gm) {
        // The rating panel takes the place of the level-complete panel, so just one of the two
        // opens. Without a database the level-complete panel is used.
        if (db && db->allData.lastSelectedLevel_Mode1 == 1 && !db->allData.appRated) gm->InstantiateUI_RateUs();
        else gm->InstantiateUI_LevelComplete();
    }
}

void GameplayController::LoadFail() {
    if (loadingForAd_Fail) loadingForAd_Fail->SetActive(true);
}

// Unlike completion, a fail leaves the car in the scene. Its engine is silenced, the chase camera
// stops following and the look-at camera takes over.
void GameplayController::LevelFailHandling() {
    if (levelComplete || levelFail) return;
    levelFail = true;
    if (SoundManager* sm = ToolsManager::SoundManager()) PlayOnEffects(sm->levelFail);
    HUD_Status(false);
    world().time.timeScale = 1;
    if (CarController* car = CarOf(spawnedVehicle.Get())) car->SetEngineSound(false);
    if (cameraController) cameraController->SetEnabled(false);
    if (cameraLookAtController) cameraLookAtController->SetEnabled(true);
    if (GameManager* gm = ToolsManager::GameManager()) gm->InstantiateUI_LevelFail();
}

void GameplayController::RevivePlayer() {
    // A level that has ended cannot be revived, which also covers a delayed revive that comes due
    // after the end.
    if (levelComplete || levelFail) return;
    levelFail = false;
    isRevived = true;
    world().time.timeScale = 1;
    if (GameManager* gm = ToolsManager::GameManager()) gm->InstantiateUI_Blink();
    GameObject* car = spawnedVehicle.Get();
    if (car) {
        car->SetActive(true);
        Rigidbody* rb = BodyOf(car);
        // The body is kinematic while it is moved, so physics does not act on it halfway through
        // the change of place.
        if (rb) rb->SetKinematic(true);
        // Without a checkpoint the car is revived where it stands. Set_CarControls sets the spawn
        // point as the first checkpoint.
        if (checkpoint) {
            car->transform()->SetPosition(checkpoint->position());
            car->transform()->SetRotation(checkpoint->rotation());
        }
        if (rb) {
            // The old motion is cleared before the body is freed, or the car could leave the
            // checkpoint with the speed and spin of its crash.
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
        if (CarController* cc = CarOf(car)) cc->SetEngineSound(true);
        if (cameraController) cameraController->SetEnabled(true);
        if (rb) rb->SetKinematic(false);
    }
    HUD_Status(true);
}

Task GameplayController::CR_ReviveAfterDelay() {
    // The end flags are tested after the wait, inside RevivePlayer, so what counts is the state of
    // the level two seconds later.
    co_await WaitSeconds(2);
    RevivePlayer();
}

void GameplayController::ReviveAfterDelay() { StartCoroutine(CR_ReviveAfterDelay()); }

void GameplayController::stuntResetPos() {
    if (camCine) camCine->ResetPosition();
}

// Content refers to these fields and operations by the quoted names, so renaming a member is
// harmless while changing a string breaks the link.
void GameplayController::Bind(Binder<GameplayController>& b) {
    b.Field("cameraController", &GameplayController::cameraController);
    b.Field("camCine", &GameplayController::camCine);
    b.Field("cameraMotionBlur", &GameplayController::cameraMotionBlur);
    b.Field("cameraLookAtController", &GameplayController::cameraLookAtController);
    b.Field("countdownTimer", &GameplayController::countdownTimer);
    b.Field("WrongWayTrigger", &GameplayController::WrongWayTrigger);
    b.Field("levelShowCinematic", &GameplayController::levelShowCinematic);
    b.Field("startCinematicCamera", &GameplayController::startCinematicCamera);
    b.Field("loadingForAd_Comp", &GameplayController::loadingForAd_Comp);
    b.Field("loadingForAd_Fail", &GameplayController::loadingForAd_Fail);
    b.Field("loadingForAd_Home", &GameplayController::loadingForAd_Home);
    b.Field("loadingForAd_Restart", &GameplayController::loadingForAd_Restart);
    b.Field("loadingForAd_Next", &GameplayController::loadingForAd_Next);
    b.Field("blackScreen", &GameplayController::blackScreen);
    b.Op("HUD_Status", &GameplayController::HUD_Status);
    b.Op("CameraController_Status", &GameplayController::CameraController_Status);
    b.Op("Skip_LevelShowCinematic", &GameplayController::Skip_LevelShowCinematic);
    b.Op("SpawnVehicle", &GameplayController::SpawnVehicle);
    b.Op("LevelStartWithTimer_Handling", &GameplayController::LevelStartWithTimer_Handling);
    b.Op("LoadComplete", &GameplayController::LoadComplete);
    b.Op("LevelCompleteHandling", &GameplayController::LevelCompleteHandling);
    b.Op("LoadFail", &GameplayController::LoadFail);
    b.Op("LevelFailHandling", &GameplayController::LevelFailHandling);
    b.Op("RevivePlayer", &GameplayController::RevivePlayer);
    // Content uses the coroutine's name, but the call goes to the wrapper that starts it.
    b.Op("CR_ReviveAfterDelay", &GameplayController::ReviveAfterDelay);
    b.Op("stuntResetPos", &GameplayController::stuntResetPos);
}

} // namespace vq
