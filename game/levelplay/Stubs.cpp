// Placeholder bodies so that the declarations above link while the level-play components are
// being written; each definition here moves to its class's own file.

#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/StartAnimationHandler.h"

namespace vq {

void GameplayController::Awake() {}
void GameplayController::Start() {}
void GameplayController::HUD_Status(bool) {}
// StartAnim::SetCarController calls this with true as its last step.
void GameplayController::CameraController_Status(bool) {}
void GameplayController::Skip_LevelShowCinematic() {}
void GameplayController::SpawnVehicle() {}
void GameplayController::LevelStartWithTimer_Handling() {}
// Reached from VehicleTriggerHandler::Complete, 1.5 seconds after the car enters the finish zone.
void GameplayController::LoadComplete() {}
void GameplayController::LevelCompleteHandling() {}
void GameplayController::LoadFail() {}
void GameplayController::LevelFailHandling() {}
// ReviveListner calls this after a coin revive and then destroys its panel. This body leaves
// isRevived alone, the flag that ReviveListner::OnEnable tests to refuse a second revive.
void GameplayController::RevivePlayer() {}
// The co_return makes this a coroutine, which gives the caller a valid Task that ends without
// waiting.
Task GameplayController::CR_ReviveAfterDelay() { co_return; }
void GameplayController::stuntResetPos() {}
// Binds no names, so no field or operation of the controller is exposed through this body.
void GameplayController::Bind(Binder<GameplayController>&) {}

// These inputs are static: one set of values, starting at 0, is shared by all code that reads
// them, whichever HUD object is live.
float HUDListner::gasInput = 0;
float HUDListner::brakeInput = 0;
float HUDListner::handbrakeInput = 0;
float HUDListner::steerInput = 0;
float HUDListner::nosInput = 0;
float HUDListner::Tempporay_gasInput = 0;
float HUDListner::nosValue = 0;
void HUDListner::Awake() {}
void HUDListner::OnEnable() {}
void HUDListner::OnDisable() {}
void HUDListner::Update() {}
void HUDListner::OnPress_Gas() {}
void HUDListner::OnRelease_Gas() {}
void HUDListner::OnPress_Brake() {}
void HUDListner::OnRelease_Brake() {}
void HUDListner::OnPress_Handbrake() {}
void HUDListner::OnRelease_Handbrake() {}
void HUDListner::OnPress_LeftSteer() {}
void HUDListner::OnPress_RightSteer() {}
void HUDListner::OnRelease_Steer1() {}
void HUDListner::OnRelease_Steer2() {}
void HUDListner::OnPress_NOS() {}
void HUDListner::OnRelease_NOS() {}
void HUDListner::OnPress_Pause() {}
void HUDListner::OnPress_Camera() {}
void HUDListner::OnPress_Retry() {}
void HUDListner::OnPress_SkipStartAnimation() {}
void HUDListner::SetTime(int) {}
void HUDListner::SetTimeBool() {}
// Reports the time member converted to float; SetTime above does not change it.
float HUDListner::Get_Time() const { return static_cast<float>(time); }
void HUDListner::DisplayTime(float) {}
void HUDListner::SetLives(int) {}
void HUDListner::SetTotalLives(int) {}
// StartAnim::SetCarController passes true here to hand over the car.
void HUDListner::Set_CarControls(bool) {}
void HUDListner::ShowTutorial() {}
// Called both for a LevelFail zone and after a Hammer hit, so it has to suit a car that is about
// to be switched off.
void HUDListner::OutOfRamp() {}
void HUDListner::KeyboardControls() {}
void HUDListner::threSec() {}
void HUDListner::Bind(Binder<HUDListner>&) {}

bool StartAnimationHandler::skipped = false;
Handle<StartAnimationHandler> StartAnimationHandler::instance;
void StartAnimationHandler::Awake() {}
void StartAnimationHandler::Start() {}
Transform* StartAnimationHandler::GetSpawnPoint() const { return nullptr; }
void StartAnimationHandler::IncrementLevelStartAnimation() {}
void StartAnimationHandler::fivesec() {}
void StartAnimationHandler::cancelInvoke() {}
void StartAnimationHandler::PlayCurrentSoundEffect() {}
void StartAnimationHandler::Bind(Binder<StartAnimationHandler>&) {}

} // namespace vq
