/*
 * Steps through the start countdown by a counter that moves on with each EnableCountdownObj call,
 * so the pace is the caller's. Each call hides the previous step and shows the next. The last step
 * first runs CountdownFinishHandling, which frees the car and turns on the controls and the chase
 * camera, and one further call destroys the object.
 */
#include "game/levelplay/CountdownHandler.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelContent.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"

namespace vq {

namespace {
void Play(ClipPtr clip) {
    SoundManager* sm = ToolsManager::SoundManager();
    if (sm && sm->soundSource) sm->soundSource->PlayOneShot(clip);
}
} // namespace

void CountdownHandler::EnableCountdownObj() {
    const int n = static_cast<int>(countdownObj.size());
    // With four steps, calls 1 to 4 show steps 0 to 3, and call 5 hides step 3 and destroys the
    // object.
    if (index >= 1 && index - 1 < n && countdownObj[static_cast<size_t>(index - 1)])
        countdownObj[static_cast<size_t>(index - 1)]->SetActive(false);
    // Returning here keeps the indexing below in range. An empty list ends on the first call,
    // without the finish handling.
    if (index >= n) {
        world().Destroy(gameObject());
        return;
    }
    if (index < n - 1) {
        if (SoundManager* sm = ToolsManager::SoundManager()) {
            if (index == 0) Play(sm->countdownTimer3);
            else if (index == 1) Play(sm->countdownTimer2);
            else if (index == 2) Play(sm->countdownTimer1);
            Play(sm->countdownBg);
        }
    } else {
        CountdownFinishHandling();
    }
    if (countdownObj[static_cast<size_t>(index)]) countdownObj[static_cast<size_t>(index)]->SetActive(true);
    ++index;
}

void CountdownHandler::CountdownFinishHandling() {
    DataBase* db = ToolsManager::DB();
    HUDListner* hud = ToolsManager::hudListner.Get();
    GameplayController* gc = ToolsManager::gameplayController.Get();
    // The tutorial is marked as shown even when there is no HUD to show it.
    if (db && db->allData.lastSelectedLevel_Mode2 == 0 && db->allData.lastSelectedGameMode == 1 &&
        !db->allData.tutorialShowed) {
        if (hud) hud->ShowTutorial();
        db->allData.tutorialShowed = true;
    }
    // Undoes the handbrake press made by LevelStartWithTimer_Handling.
    if (hud) hud->OnRelease_Handbrake();
    if (GameManager* gm = ToolsManager::GameManager()) gm->InstantiateUI_Blink();
    if (SoundManager* sm = ToolsManager::SoundManager()) {
        Play(sm->countdownBg);
        Play(sm->countdownTimerEnd);
    }
    // This comes before the controller check, so the HUD gets its controls even without a gameplay
    // controller.
    if (hud) hud->Set_CarControls(true);
    if (!gc) return;
    gc->CameraController_Status(true);
    if (gc->WrongWayTrigger) gc->WrongWayTrigger->SetActive(true);
    GameObject* car = gc->spawnedVehicle.Get();
    if (car)
        if (auto* cc = car->GetComponent<CarController>()) cc->SetEngineSound(true);
    if (gc->startCinematicCamera) world().Destroy(gc->startCinematicCamera.Get());
    // The body is handed to physics only here, after the camera and the engine sound are on.
    if (car)
        if (auto* rb = car->GetComponent<Rigidbody>()) rb->SetKinematic(false);
    if (GameObject* banner = world().Find("WRONG_WAY_BANNER"))
        if (banner->transform()->childCount() > 0) banner->transform()->GetChild(0)->gameObject()->SetActive(true);
    if (db && IsRaisedCameraVehicle(db->allData.lastSelectedVehicle))
        if (GameObject* camObj = world().FindWithTag(ChaseCamera::kTag))
            if (auto* chase = camObj->GetComponent<ChaseCamera>()) chase->height = 3;
}

void CountdownHandler::Bind(Binder<CountdownHandler>& b) {
    b.Field("countdownObj", &CountdownHandler::countdownObj);
    b.Field("countdownShowDelay", &CountdownHandler::countdownShowDelay);
    b.Op("EnableCountdownObj", &CountdownHandler::EnableCountdownObj);
    b.Op("CountdownFinishHandling", &CountdownHandler::CountdownFinishHandling);
}

} // namespace vq
