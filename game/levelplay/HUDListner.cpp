/*
 * Turns on-screen buttons, keys and gamepad into one set of driving inputs and keeps the HUD's
 * readouts current. Each source sets or clears its own bit through Hold, Wanted decides whether
 * the action is on, and Apply carries out the change in the static inputs and on the car.
 * PublishInputs then copies the statics to DrivingInputs::shared. Update polls the devices every
 * frame, while the level start and the countdown press the same handlers and switch the controls
 * panel.
 */
#include "game/levelplay/HUDListner.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/OnCamera.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/NitroBoostEffect.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/levelplay/VehicleTriggerHandler.h"
#include "game/props/Explode.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vq {

// The inputs are static, so they outlive any one HUD and other classes can write them, as
// GameplayController does with the gas. OnDisable zeroes them for that reason.
float HUDListner::gasInput = 0;
float HUDListner::brakeInput = 0;
float HUDListner::handbrakeInput = 0;
float HUDListner::steerInput = 0;
float HUDListner::nosInput = 0;
float HUDListner::Tempporay_gasInput = 0;
float HUDListner::nosValue = 0;

namespace {

void ClickSound() {
    SoundManager* sm = ToolsManager::SoundManager();
    if (sm && sm->soundSource) sm->soundSource->PlayOneShot(sm->buttonPress);
}

// Gives nullptr until the player is known, so braking before then changes the inputs but not the
// drag.
Rigidbody* PlayerBody(const Handle<GameObject>& player) { return player ? player->GetComponent<Rigidbody>() : nullptr; }

// The camera is looked up beneath the chase camera's object on each call, so nothing has to be
// refreshed when the controller changes.
Camera* MainCamera() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (!gc || !gc->cameraController) return nullptr;
    return gc->cameraController->gameObject()->GetComponentInChildren<Camera>(true);
}

VehicleTriggerHandler* TriggerHandler() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (!gc || !gc->spawnedVehicle) return nullptr;
    return gc->spawnedVehicle->GetComponentInChildren<VehicleTriggerHandler>(true);
}

/// Switches off the cinematic camera a camera zone started, if one is in use.
void EndCinematicCamera(World& world) {
    VehicleTriggerHandler* vth = TriggerHandler();
    // The flag is cleared at the end, so repeated calls do nothing until a camera zone sets it
    // again.
    if (!vth || !vth->cam) return;
    for (OnCamera* c : world.FindObjectsOfType<OnCamera>()) c->gameObject()->SetActive(false);
    vth->cam = false;
}

void SetBoostFlames(World& world, bool on) {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    NitroBoostEffect* flame = nullptr;
    if (gc && gc->spawnedVehicle) flame = gc->spawnedVehicle->GetComponentInChildren<NitroBoostEffect>(true);
    // The player's own car comes first; an effect elsewhere in the world is only the fallback.
    if (!flame) flame = world.FindObjectOfType<NitroBoostEffect>(true);
    if (!flame) return;
    Transform* t = flame->transform();
    // The children are switched and not the effect object itself, whose own active state stays as
    // it was.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(on);
}

} // namespace

void HUDListner::PublishInputs() {
    DrivingInputs& in = DrivingInputs::shared;
    in.gas = gasInput;
    in.brake = brakeInput;
    in.steer = steerInput;
    // The handbrake is held internally as 10 but published as 1, so readers of the shared inputs
    // see a plain on or off.
    in.handbrake = handbrakeInput > 0 ? 1.0f : 0.0f;
    in.boost = nosInput > 0;
}

void HUDListner::Awake() {
    ToolsManager::hudListner = this;
    // While the HUD is the interface on top the arrows steer; Tab still reaches its buttons.
    if (Canvas* canvas = gameObject()->GetComponent<Canvas>()) canvas->arrowNavigation = false;
    // The driving buttons are pads: a finger or mouse button held where one appears presses it.
    if (carControlsPanel)
        for (Button* pad : carControlsPanel->GetComponentsInChildren<Button>(true)) pad->pressUnderHeldPointer = true;
    // The retry takes the selection when it appears, so Return (or Space, or the gamepad's south
    // button) retries at once.
    if (retry)
        if (Button* button = retry->GetComponent<Button>()) button->selectWhenShown = true;
    // The pads stay hidden until Set_CarControls(true), and DrivingAllowed blocks the keys and the
    // gamepad for as long.
    if (carControlsPanel) carControlsPanel->SetActive(false);
}

void HUDListner::OnEnable() {
    if (carControlsPanel) carControlsPanel->SetActive(false);
    if (GameManager* gm = ToolsManager::GameManager()) gm->Add_ActiveUI(gameObject());
    // Cancelling first keeps a quick off and on from leaving two lookups pending. The player is
    // looked up 3.5 seconds after the last enabling.
    CancelInvoke("threSec");
    Invoke("threSec", 3.5);
}

void HUDListner::OnDisable() {
    // A disabled HUD no longer polls, so it would miss a release. Every hold is dropped and the
    // zeros are published at once, or the car would go on driving with the last input.
    holds.fill(0);
    applied.fill(false);
    gasPressed = nosPressed = false;
    lastSteer = 0;
    gasInput = brakeInput = handbrakeInput = steerInput = nosInput = 0;
    PublishInputs();
    // The stopwatch stops but keeps its value, and goes on from there when the controls are next
    // turned on.
    timerIsRunning = false;
    Preferences::SetFloat("time", timeRemaining);
}

void HUDListner::Update() {
    KeyboardControls();
    // Rolling back reads as a speed too, not as a negative number.
    if (speedVal)
        speedVal->text = std::to_string(static_cast<long>(std::nearbyint(std::fabs(CarController::currentSpeed))));
    nosValue = CarController::currentBoostReserve;
    // The fill runs from 0 to 1, so a reserve of 50 fills half the image.
    if (nosImg) nosImg->fillAmount = nosValue / 100.0f;
    const float dt = static_cast<float>(world().time.deltaTime);
    GameplayController* gc = ToolsManager::gameplayController.Get();
    // Content may set the camera itself; otherwise it is taken from the controller as soon as
    // there is one.
    if (!chaseCamera && gc) chaseCamera = gc->cameraController;
    if (chaseCamera) {
        // Boosting pulls the camera back at 7 units a second, so going from 7 to 10 takes about
        // 0.43 seconds, and letting go brings it in again. The limit is tested before the step, so
        // the distance can pass 10 or 7 by one frame's movement. The exact comparisons hold
        // because Apply writes nosInput as 0 or 1.
        if (nosInput == 1 && chaseCamera->distance <= 10) chaseCamera->distance += 7 * dt;
        else if (nosInput == 0 && chaseCamera->distance >= 7) chaseCamera->distance -= 7 * dt;
    }
    // The stopwatch counts time driven: not the time spent reading the tutorial's cards.
    if (timerIsRunning && !carHeld) {
        // Despite its name this value counts upwards.
        timeRemaining += dt;
        DisplayTime(timeRemaining);
    }
    // Publishing again at the end of the frame passes on values that other code wrote straight
    // into the statics.
    PublishInputs();
}

// ---- driving actions ---------------------------------------------------------------------------

void HUDListner::Hold(Action action, Source source, bool on) {
    // Each source owns one bit, so releasing one does not cancel another. With gas held on both W
    // and the gamepad, letting go of W leaves the gamepad's bit set: the action is still wanted
    // and nothing is applied.
    const uint8_t before = holds[action];
    holds[action] = static_cast<uint8_t>(on ? before | source : before & ~source);
    const bool want = Wanted(action);
    // A source that newly holds an action runs its press again: the last steering side pressed
    // wins, and a press still means "on" after code outside the HUD has written the inputs.
    if (want != applied[action] || (want && on && !(before & source))) {
        applied[action] = want;
        Apply(action, want);
    }
    PublishInputs();
}

// Carries out one change of an action. Hold calls it on a change or a fresh press and not on every
// poll, so values written by other code last until the next such event.
void HUDListner::Apply(Action action, bool on) {
    switch (action) {
    case Gas:
        gasPressed = on;
        gasInput = on ? 1.0f : 0.0f;
        break;
    case Brake:
        brakeInput = on ? 1.0f : 0.0f;
        // Braking slows the body through its drag: 2 while held, 0.05 after release.
        if (Rigidbody* rb = PlayerBody(player)) rb->drag = on ? 2.0f : 0.05f;
        break;
    case Handbrake:
        handbrakeInput = on ? 10.0f : 0.0f;
        if (Rigidbody* rb = PlayerBody(player)) rb->drag = on ? 10.0f : 0.05f;
        break;
    case SteerLeft:
    case SteerRight: {
        const int side = action == SteerLeft ? -1 : 1;
        const Action other = action == SteerLeft ? SteerRight : SteerLeft;
        // The side pressed last wins. Hold left, then press right: lastSteer goes from -1 to 1.
        // Release right with left still held and it returns to -1; release left as well and it
        // becomes 0. Releasing the side that is not winning changes nothing.
        if (on) lastSteer = side;
        else if (lastSteer == side) lastSteer = applied[other] ? -side : 0;
        steerInput = static_cast<float>(lastSteer);
        break;
    }
    case Boost:
        // Boost gives full gas only while the gas is not held, and takes only that gas away again.
        nosInput = on ? 1.0f : 0.0f;
        if (!gasPressed) gasInput = on ? 1.0f : 0.0f;
        // Motion blur and flames follow the boost action itself, whether or not the gas is held as
        // well.
        if (Camera* cam = MainCamera()) cam->motionBlur = on;
        SetBoostFlames(world(), on);
        nosPressed = on;
        break;
    case ActionCount: break;
    }
}

// While the car is held the handbrake counts as pressed with no source holding it, and all other
// actions count as released whatever their bits say.
bool HUDListner::Wanted(Action action) const { return carHeld ? action == Handbrake : holds[action] != 0; }

// Gates the keys and the gamepad; the button handlers call Hold directly and do not pass through
// here. A HUD without a controls panel counts as showing one.
bool HUDListner::DrivingAllowed() const {
    return !carHeld && isActiveAndEnabled() && (!carControlsPanel || carControlsPanel->activeInHierarchy());
}

// Every action is reported on each call, as off too. When driving is not allowed, this releases
// whatever the keys and the gamepad were holding, while the buttons' bits stay untouched.
void HUDListner::ReadHeldControls() {
    using Input::GetGamepadAxis;
    using Input::GetGamepadButton;
    using Input::GetKey;
    using K = KeyCode;
    using G = Input::GamepadButton;
    using Axis = Input::GamepadAxis;
    const bool allowed = DrivingAllowed();
    auto keys = [&](K a, K b) { return allowed && (GetKey(a) || GetKey(b)); };
    // The second argument lets an analogue control stand in for the button once it is past half
    // its travel.
    auto pad = [&](G button, bool also) { return allowed && (GetGamepadButton(button) || also); };
    Hold(Gas, FromKeys, keys(K::W, K::Up));
    Hold(Gas, FromPad, pad(G::South, GetGamepadAxis(Axis::RightTrigger) > 0.5f));
    Hold(Brake, FromKeys, keys(K::S, K::Down));
    Hold(Brake, FromPad, pad(G::West, GetGamepadAxis(Axis::LeftTrigger) > 0.5f));
    // Actions with a single key pass it twice to fit the two-key helper.
    Hold(Handbrake, FromKeys, keys(K::Space, K::Space));
    Hold(Handbrake, FromPad, pad(G::East, false));
    Hold(SteerLeft, FromKeys, keys(K::A, K::Left));
    Hold(SteerLeft, FromPad, pad(G::DpadLeft, GetGamepadAxis(Axis::LeftX) < -0.5f));
    Hold(SteerRight, FromKeys, keys(K::D, K::Right));
    Hold(SteerRight, FromPad, pad(G::DpadRight, GetGamepadAxis(Axis::LeftX) > 0.5f));
    Hold(Boost, FromKeys, keys(K::LeftShift, K::LeftShift));
    Hold(Boost, FromPad, pad(G::RightShoulder, false));
}

// Forgets the gas hold without going through Apply, so gasInput is neither changed nor published;
// the caller does both. A gas key still down counts as a new press at the next read that allows
// driving.
void HUDListner::ReleaseGasHold() {
    holds[Gas] = 0;
    applied[Gas] = false;
    gasPressed = false;
}

// The handlers are the HUD buttons' source (and the way code presses them).
void HUDListner::OnPress_Gas() { Hold(Gas, FromButton, true); }
void HUDListner::OnRelease_Gas() { Hold(Gas, FromButton, false); }
void HUDListner::OnPress_Brake() { Hold(Brake, FromButton, true); }
void HUDListner::OnRelease_Brake() { Hold(Brake, FromButton, false); }
void HUDListner::OnPress_Handbrake() { Hold(Handbrake, FromButton, true); }
void HUDListner::OnRelease_Handbrake() { Hold(Handbrake, FromButton, false); }
void HUDListner::OnPress_LeftSteer() { Hold(SteerLeft, FromButton, true); }
void HUDListner::OnPress_RightSteer() { Hold(SteerRight, FromButton, true); }
// Content pairs Steer1 with the left button and Steer2 with the right one.
void HUDListner::OnRelease_Steer1() { Hold(SteerLeft, FromButton, false); }
void HUDListner::OnRelease_Steer2() { Hold(SteerRight, FromButton, false); }
void HUDListner::OnPress_NOS() { Hold(Boost, FromButton, true); }
void HUDListner::OnRelease_NOS() { Hold(Boost, FromButton, false); }

void HUDListner::OnPress_Pause() {
    ClickSound();
    if (GameManager* gm = ToolsManager::GameManager()) gm->InstantiateUI_Pause();
    // The panel has to be hidden before the controls are read: that makes DrivingAllowed false, so
    // the read releases the held keys and gamepad buttons.
    if (carControlsPanel) carControlsPanel->SetActive(false);
    ReadHeldControls();
    world().time.timeScale = 0;
}

void HUDListner::OnPress_Camera() {
    ClickSound();
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (gc && gc->cameraController) gc->cameraController->ChangeView();
}

void HUDListner::OnPress_Retry() {
    ClickSound();
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (!gc) return;
    // A hammer hid the vehicle: bring it back and clear its wreck away.
    const bool wrecked = gc->originalVehicle && !gc->originalVehicle->activeSelf();
    // The wrecked state was read before this line because reactivating the vehicle erases the sign
    // of it.
    if (gc->originalVehicle) gc->originalVehicle->SetActive(true);
    // Wrecks are also cleared when the spawned vehicle is gone or hidden, even if no original
    // vehicle was recorded.
    if (wrecked || !gc->spawnedVehicle || !gc->spawnedVehicle->activeInHierarchy())
        for (Explode* e : world().FindObjectsOfType<Explode>(true)) world().Destroy(e->gameObject());
    EndCinematicCamera(world());
    if (retry) retry->SetActive(false);
    // The revive comes last, once the vehicle is visible again and the zone camera is off. It does
    // nothing if the level has already ended.
    gc->RevivePlayer();
}

void HUDListner::OnPress_SkipStartAnimation() {
    ClickSound();
    // The skip holds the gas on until the countdown takes it away.
    Hold(Gas, FromButton, true);
    StartAnimationHandler::skipped = true;
}

// Shows a whole number of seconds, so 75 becomes 01:15. It is stored apart from the stopwatch, and
// Get_Time returns this value and not the time driven.
void HUDListner::SetTime(int seconds) {
    time = seconds;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    if (timeText) timeText->text = buf;
}

void HUDListner::SetTimeBool() { timerIsRunning = true; }
float HUDListner::Get_Time() const { return static_cast<float>(time); }

void HUDListner::DisplayTime(float t) {
    // The clock shows the second under way, counted from one: 0 reads 00:01 and 59.2 reads 01:00.
    const float u = t + 1;
    const int minutes = static_cast<int>(std::floor(u / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(u, 60.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    if (timeText) timeText->text = buf;
}

void HUDListner::SetLives(int lives) {
    if (livesTxt) livesTxt->text = std::to_string(lives);
}
void HUDListner::SetTotalLives(int lives) {
    if (totalLivesTxt) totalLivesTxt->text = std::to_string(lives);
}

void HUDListner::Set_CarControls(bool on) {
    // The panel is switched before the keys are read, because DrivingAllowed looks at whether it
    // is active.
    if (carControlsPanel) carControlsPanel->SetActive(on);
    // Keys held meanwhile drive (or stop driving) from this frame on.
    ReadHeldControls();
    if (!on) return;
    // Driving has begun: there is no start show left to skip.
    SetStatus_SkipAnimationButton(false);
    timerIsRunning = true;
    // Turning the controls on makes the spawn point the revive point, so a revive before any later
    // checkpoint returns the car to the start.
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->checkpoint = gc->vehicleSpawnPoint;
}

void HUDListner::SetStatus_SkipAnimationButton(bool on) {
    if (skipAnimationButton) skipAnimationButton->SetActive(on);
}

void HUDListner::ShowTutorial() {
    if (tutorialPanel) tutorialPanel->SetActive(true);
}

void HUDListner::HoldCar(bool on) {
    // Repeating the current state is ignored, so callers need not keep track of it.
    if (carHeld == on) return;
    carHeld = on;
    // Reading the keys afresh settles every action to what is wanted now: none counts but the
    // handbrake while the car is held, and what is held when it is let go takes effect then.
    ReadHeldControls();
}

// The retry button shown here is hidden again by OnPress_Retry, and its key works only while it is
// visible.
void HUDListner::OutOfRamp() {
    EndCinematicCamera(world());
    if (retry) retry->SetActive(true);
}

void HUDListner::KeyboardControls() {
    using Input::GetGamepadButtonDown;
    using Input::GetKeyDown;
    using K = KeyCode;
    using G = Input::GamepadButton;
    // The driving controls are read ahead of the early returns below, so a key released while the
    // pause panel is open is still noticed.
    ReadHeldControls();
    // While the pause panel is open (the shell opens it, and only one) it takes the keys: resume,
    // restart.
    if (const GameManager* gm = ToolsManager::GameManager(); gm && gm->PausePanelOpen()) return;
    // A full-screen break switches the HUD's canvas off: its keys wait until it is back.
    if (const Canvas* canvas = transform()->root()->gameObject()->GetComponent<Canvas>(); canvas && !canvas->enabled())
        return;
    // A HUD without a pause button can still be paused by key; one whose button is hidden or not
    // interactable cannot.
    const bool pauseShown = !pauseBtn || (pauseBtn->isActiveAndEnabled() && pauseBtn->interactable);
    if (pauseShown && (GetKeyDown(K::Escape) || GetKeyDown(K::P) || GetGamepadButtonDown(G::Start))) {
        OnPress_Pause();
        // Returning here keeps a camera or retry key pressed in the same frame from acting on a
        // game that has just been paused.
        return;
    }
    if (GetKeyDown(K::C) || GetGamepadButtonDown(G::North)) OnPress_Camera();
    if (retry && retry->activeInHierarchy() && (GetKeyDown(K::R) || GetGamepadButtonDown(G::Back))) OnPress_Retry();
}

void HUDListner::threSec() {
    // If no car exists yet, the player keeps its earlier value.
    if (CarController* car = world().FindObjectOfType<CarController>()) player = car->gameObject();
}

// The quoted names are what content binds to. The static inputs are not listed, so content drives
// through the press and release operations.
void HUDListner::Bind(Binder<HUDListner>& b) {
    b.Field("player", &HUDListner::player);
    b.Field("retry", &HUDListner::retry);
    b.Field("debugger", &HUDListner::debugger);
    b.Field("pauseBtn", &HUDListner::pauseBtn);
    b.Field("carControlsPanel", &HUDListner::carControlsPanel);
    b.Field("checkPointImage", &HUDListner::checkPointImage);
    b.Field("wrong_way", &HUDListner::wrong_way);
    b.Field("chaseCamera", &HUDListner::chaseCamera);
    b.Field("speedVal", &HUDListner::speedVal);
    b.Field("timeText", &HUDListner::timeText);
    b.Field("livesTxt", &HUDListner::livesTxt);
    b.Field("totalLivesTxt", &HUDListner::totalLivesTxt);
    b.Field("nosImg", &HUDListner::nosImg);
    b.Field("timeRemaining", &HUDListner::timeRemaining);
    b.Field("timerIsRunning", &HUDListner::timerIsRunning);
    b.Field("tutorialPanel", &HUDListner::tutorialPanel);
    b.Field("skipAnimationButton", &HUDListner::skipAnimationButton);
    b.Op("OnPress_Gas", &HUDListner::OnPress_Gas);
    b.Op("OnRelease_Gas", &HUDListner::OnRelease_Gas);
    b.Op("OnPress_Brake", &HUDListner::OnPress_Brake);
    b.Op("OnRelease_Brake", &HUDListner::OnRelease_Brake);
    b.Op("OnPress_Handbrake", &HUDListner::OnPress_Handbrake);
    b.Op("OnRelease_Handbrake", &HUDListner::OnRelease_Handbrake);
    b.Op("OnPress_LeftSteer", &HUDListner::OnPress_LeftSteer);
    b.Op("OnPress_RightSteer", &HUDListner::OnPress_RightSteer);
    b.Op("OnRelease_Steer1", &HUDListner::OnRelease_Steer1);
    b.Op("OnRelease_Steer2", &HUDListner::OnRelease_Steer2);
    b.Op("OnPress_NOS", &HUDListner::OnPress_NOS);
    b.Op("OnRelease_NOS", &HUDListner::OnRelease_NOS);
    b.Op("OnPress_Pause", &HUDListner::OnPress_Pause);
    b.Op("OnPress_Camera", &HUDListner::OnPress_Camera);
    b.Op("OnPress_Retry", &HUDListner::OnPress_Retry);
    b.Op("OnPress_SkipStartAnimation", &HUDListner::OnPress_SkipStartAnimation);
    b.Op("SetTime", &HUDListner::SetTime);
    b.Op("SetTimeBool", &HUDListner::SetTimeBool);
    b.Op("DisplayTime", &HUDListner::DisplayTime);
    b.Op("SetLives", &HUDListner::SetLives);
    b.Op("SetTotalLives", &HUDListner::SetTotalLives);
    b.Op("Set_CarControls", &HUDListner::Set_CarControls);
    b.Op("ShowTutorial", &HUDListner::ShowTutorial);
    b.Op("OutOfRamp", &HUDListner::OutOfRamp);
    b.Op("threSec", &HUDListner::threSec);
    b.Op("SetStatus_SkipAnimationButton", &HUDListner::SetStatus_SkipAnimationButton);
    b.Op("ShowBanner", &HUDListner::ShowBanner);
}

} // namespace vq
