/*
 * Gives content a set of actions to call by name, which act on this object or pass the call to a
 * service or controller. Those are looked up afresh at each call, and a lookup that comes back
 * empty is skipped, so an event may fire where its target does not exist. Apart from these, Start
 * launches one coroutine that fires OnStart after a delay. The car-start actions change state kept
 * elsewhere: the HUD's gas input, the controller's cinematic camera and the vehicle's parent.
 */
#include "game/levelplay/CommonMethods.h"

#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/StartAnimationHandler.h"

namespace vq {

// The wait lives in the coroutine, so Start itself returns without holding up the frame.
void CommonMethods::Start() { StartCoroutine(CR_RunAfterTime()); }

Task CommonMethods::CR_RunAfterTime() {
    co_await WaitSeconds(runAfterTime);
    OnStart.Invoke();
}

void CommonMethods::LoadLevelWithLoading(int index) {
    if (GameManager* gm = ToolsManager::GameManager()) gm->LoadLevel(index, true);
}
void CommonMethods::LoadLevelWithoutLoading(int index) {
    if (GameManager* gm = ToolsManager::GameManager()) gm->LoadLevel(index, false);
}
void CommonMethods::InstantiateFromResources(std::string path) {
    if (!world().assets()) return;
    if (GameObject* go = world().assets()->Instantiate(path, world())) {
        // Position and rotation from the asset are overwritten, but its scale is kept. glm::quat
        // takes w first, so (1, 0, 0, 0) means no rotation.
        go->transform()->localPosition = glm::vec3(0.0f);
        go->transform()->localRotation = glm::quat(1, 0, 0, 0);
    }
}
// Takes the whole object with its other components, not just this one.
void CommonMethods::DestroyCurrentObject() { world().Destroy(gameObject()); }
void CommonMethods::Blink() {
    if (GameManager* gm = ToolsManager::GameManager()) gm->InstantiateUI_Blink();
}
void CommonMethods::MuteAudioSource_IfDefaultIsMute() {
    DataBase* db = ToolsManager::DB();
    // Works one way only: at a soundVolume of 0 the source is silenced, while at 0.3 it keeps the
    // volume it had and is not scaled.
    if (db && db->allData.soundVolume <= 0)
        if (auto* src = gameObject()->GetComponent<AudioSource>()) src->setVolume(0);
}
void CommonMethods::ExtrFunction_AssignCameraCinematic(GameObject* camera) {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->startCinematicCamera = camera;
}
void CommonMethods::ExtraFunction_GasForCarStartAnimation() {
    // gasInput is static, so this works without a HUD object. It is set before PublishInputs so
    // that the publish finds the new value.
    HUDListner::gasInput = 0.4f;
    HUDListner::PublishInputs();
    GameplayController* gc = ToolsManager::gameplayController.Get();
    // Once detached, the car is no longer carried along by whatever moves its former parent.
    if (gc && gc->spawnedVehicle) gc->spawnedVehicle->transform()->SetParent(nullptr, true);
}
void CommonMethods::HUDBUTTONSTATUS_SkipStartAnimation(bool on) {
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->SetStatus_SkipAnimationButton(on);
}
void CommonMethods::EnableLevelStartAnimation() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (!gc || !gc->vehicleSpawnPoint) return;
    // The Animation may sit on the spawn point itself or on an ancestor, hence the search upwards.
    if (Animation* a = gc->vehicleSpawnPoint->gameObject()->GetComponentInParent<Animation>()) {
        a->SetEnabled(true);
        // Play is called only if enabling has not already set the animation going, so one in
        // progress is left alone.
        if (!a->IsPlaying()) a->Play();
    }
}
void CommonMethods::LevelStartWithTimer_Handling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelStartWithTimer_Handling();
}
// Repeated events are all passed on; nothing here filters out a second one.
void CommonMethods::LevelCompleteHandling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelCompleteHandling();
}
void CommonMethods::LevelFailHandling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelFailHandling();
}
void CommonMethods::HUD_Status(bool on) {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->HUD_Status(on);
}
void CommonMethods::PlayCurrentSoundEffect() {
    // This handler has no ToolsManager slot, so the scene is searched at each call; that suits an
    // occasional event, not one fired every frame.
    StartAnimationHandler* sah = world().FindObjectOfType<StartAnimationHandler>(true);
    if (sah) sah->PlayCurrentSoundEffect();
}

// These strings are the names content calls, so renaming one, odd spellings such as ExtrFunction
// included, cuts off the events that use it.
void CommonMethods::Bind(Binder<CommonMethods>& b) {
    b.Field("runAfterTime", &CommonMethods::runAfterTime);
    b.Field("OnStart", &CommonMethods::OnStart);
    b.Op("LoadLevelWithLoading", &CommonMethods::LoadLevelWithLoading);
    b.Op("LoadLevelWithoutLoading", &CommonMethods::LoadLevelWithoutLoading);
    b.Op("InstantiateFromResources", &CommonMethods::InstantiateFromResources);
    b.Op("DestroyCurrentObject", &CommonMethods::DestroyCurrentObject);
    b.Op("Blink", &CommonMethods::Blink);
    b.Op("MuteAudioSource_IfDefaultIsMute", &CommonMethods::MuteAudioSource_IfDefaultIsMute);
    b.Op("ExtrFunction_AssignCameraCinematic", &CommonMethods::ExtrFunction_AssignCameraCinematic);
    b.Op("ExtraFunction_GasForCarStartAnimation", &CommonMethods::ExtraFunction_GasForCarStartAnimation);
    b.Op("HUDBUTTONSTATUS_SkipStartAnimation", &CommonMethods::HUDBUTTONSTATUS_SkipStartAnimation);
    b.Op("EnableLevelStartAnimation", &CommonMethods::EnableLevelStartAnimation);
    b.Op("LevelStartWithTimer_Handling", &CommonMethods::LevelStartWithTimer_Handling);
    b.Op("LevelCompleteHandling", &CommonMethods::LevelCompleteHandling);
    b.Op("LevelFailHandling", &CommonMethods::LevelFailHandling);
    b.Op("HUD_Status", &CommonMethods::HUD_Status);
    b.Op("PlayCurrentSoundEffect", &CommonMethods::PlayCurrentSoundEffect);
}

} // namespace vq
