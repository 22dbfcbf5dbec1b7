/*
 * Freezes and mutes the game while the pause panel is up, and turns buttons or keys into one of
 * three exits. Enabling stops time and sets the volume to 0, and disabling reverses both. Key
 * presses go through the same methods as the buttons, so the left flag lets only the first choice
 * through.
 */
#include "game/levelplay/PauseListner.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/levelplay/HUDListner.h"
#include "game/menus/MainMenuListner.h"
#include "game/ui/PanelCalls.h"

namespace vq {

namespace {

void StopEffects() {
    if (SoundManager* sm = ToolsManager::SoundManager())
        if (AudioSource* source = sm->soundSource.Get()) source->Stop();
}

} // namespace

void PauseListner::OnEnable() {
    shownFrame = world().time.frameCount;
    soundsSources.clear();
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>())
        if (source->enabled()) soundsSources.emplace_back(source);
    panel::AddActive(gameObject());
    AudioListener::setVolume(0);
    world().time.timeScale = 0;
    if (AdsManager* ads = panel::Ads()) ads->ShowRectBannerAd();
}

void PauseListner::OnDisable() {
    world().time.timeScale = 1;
    panel::RemoveActive(gameObject());
    AudioListener::setVolume(1);
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void PauseListner::Update() {
    // If the panel is shown in frame 500, keys are ignored in 500 and read from 501 on. The check
    // on left covers the time between a choice and the destruction.
    if (left || world().time.frameCount == shownFrame) return;
    using Input::GetKeyDown;
    // The resume keys are tested first, so pressing one of them together with R resumes.
    if (GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::P) ||
        Input::GetGamepadButtonDown(Input::GamepadButton::Start))
        OnPress_Resume();
    else if (GetKeyDown(KeyCode::R)) OnPress_Restart();
}

void PauseListner::OnPress_Home() {
    if (left) return;
    left = true;
    panel::Click();
    StopEffects();
    panel::LoadMenu();
    MainMenuListner::backtoMenu = true;
    world().Destroy(gameObject());
}

void PauseListner::OnPress_Restart() {
    if (left) return;
    left = true;
    restartPressed = true;
    panel::Click();
    StopEffects();
    // Hiding the HUD stores the stopwatch.
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->gameObject()->SetActive(false);
    // Follows the hiding of the HUD, since the stopwatch must be stored before the scene is
    // replaced.
    panel::ReloadGame();
    world().Destroy(gameObject());
}

void PauseListner::OnPress_Resume() {
    if (left) return;
    left = true;
    panel::Click();
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->Set_CarControls(true);
    // Starts time at once instead of waiting for OnDisable to do it.
    world().time.timeScale = 1;
    world().Destroy(gameObject());
}

void PauseListner::Bind(Binder<PauseListner>& b) {
    b.Field("restartPressed", &PauseListner::restartPressed);
    b.Op("OnPress_Home", &PauseListner::OnPress_Home);
    b.Op("OnPress_Restart", &PauseListner::OnPress_Restart);
    b.Op("OnPress_Resume", &PauseListner::OnPress_Resume);
}

} // namespace vq
