/*
 * Drives the panels that stop or end a run, and passes control between them and the gameplay
 * controller. A revive panel that is refused, closed or drained brings up the level-failed panel,
 * while a coin revive or bought time calls RevivePlayer and lets the run go on. The out-of-time
 * and pause panels stop game time when enabled and set it running again when disabled, so removing
 * them is what releases the game. The flags left and closed make the first choice final on the
 * panels that have them, because a destroyed panel may still receive calls.
 */
#include "game/levelplay/LevelFailPanels.h"

#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "game/core/Saturating.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/menus/MainMenuListner.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/PanelCalls.h"

namespace vq {

namespace {

// Looked up again on each call rather than kept, and null when there is no controller; the callers
// test for that.
GameplayController* Controller() { return ToolsManager::gameplayController.Get(); }

// Stops the one source held by the sound manager, so that an effect still playing does not carry
// on into the menu or the reloaded level.
void StopEffects() {
    if (SoundManager* sm = ToolsManager::SoundManager())
        if (AudioSource* source = sm->soundSource.Get()) source->Stop();
}

} // namespace

// Level failed.

void LevelFailListner::OnEnable() {
    panel::AddActive(gameObject());
    // This panel can follow others that stop time, and the reload it offers waits in game time.
    world().time.timeScale = 1;
}

void LevelFailListner::Start() {
    panel::PlayOnce(&SoundManager::levelFail);
    const AllData* data = panel::Data();
    if (!data) return;
    // The event name is built from the selection as it stands at failure, before a skip can move
    // it on.
    const std::string event =
        AnalyticsEvents::LevelFailEvent(data->lastSelectedGameMode, data->Get_Last_SelectedLevelOfCurrentGameMode());
    if (!event.empty())
        if (AnalyticsEvents* events = analyticsEvents.Get()) events->TriggerAnalyticsEvent(event);
}

void LevelFailListner::OnDisable() {
    panel::RemoveActive(gameObject());
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void LevelFailListner::OnPress_Home() {
    if (left) return;
    // Marks the panel as used before the load is requested, so restart and skip do nothing more
    // after home.
    left = true;
    panel::Click();
    panel::LoadMenu();
    MainMenuListner::backtoMenu = true;
    StartAnimationHandler::skipped = false;
    world().Destroy(gameObject());
}

void LevelFailListner::OnPress_Restart() {
    if (left) return;
    left = true;
    panel::Click();
    panel::ReloadGame();
    StartAnimationHandler::skipped = false;
    world().Destroy(gameObject());
}

void LevelFailListner::OnPress_SkipLevelRewardedVideo() {
    panel::Click();
    AdsManager* ads = panel::Ads();
    // Without a ready video the panel stays usable: left is still false, so the player can try
    // again or choose another way out.
    if (!ads || !ads->CanShowRewarded) {
        panel::Message("SORRY", "Ad not available yet ", true);
        return;
    }
    // Stops a late press from showing a second video. The flag itself is set further on, by
    // OnPress_Restart, which would refuse to run if it were already set.
    if (left) return;
    // The skip is granted before the video plays.
    LevelSkiped_OnRewardedVideo();
    ads->ShowRewardedVideoAd();
}

void LevelFailListner::LevelSkiped_OnRewardedVideo() {
    if (left) return;
    AllData* data = panel::Data();
    if (!data) return;
    const int L = data->Get_Last_SelectedLevelOfCurrentGameMode();
    // Replaying an old level only moves the selection: with level 3 failed and 7 the last
    // unlocked, level 4 is loaded and the unlock stays at 7.
    if (L < data->Get_Last_UnlockedLevelofCurrentGameMode()) {
        data->Change_LastSelectedLevelOfCurrentGameMode(1);
        OnPress_Restart();
        return;
    }
    // The last index is the length minus 1: of 20 levels, 18 still unlocks 19, while 19 skips the
    // unlock and only moves the selection.
    if (L < data->Get_LengthOfLevelsOfCurrentGameMode() - 1) data->Unlock_NextLevelOfCurrentGameMode();
    if (GameManager* shell = ToolsManager::GameManager()) shell->directShowVehicleSelectionOnMenu = true;
    // From a mode's last level this moves on to the first level of the other mode.
    data->Change_LastSelectedLevelOfCurrentGameMode(1);
    OnPress_Restart();
    // Reads a member after OnPress_Restart has called Destroy, so it relies on destruction not
    // taking effect before this method returns.
    if (AnalyticsEvents* events = analyticsEvents.Get()) events->TriggerAnalyticsEvent(AnalyticsEvents::LevelSkipEvent());
}

void LevelFailListner::Bind(Binder<LevelFailListner>& b) {
    b.Field("SkipLeveL_RewardedButton", &LevelFailListner::SkipLeveL_RewardedButton);
    b.Field("analyticsEvents", &LevelFailListner::analyticsEvents);
    b.Op("OnPress_Home", &LevelFailListner::OnPress_Home);
    b.Op("OnPress_Restart", &LevelFailListner::OnPress_Restart);
    b.Op("OnPress_SkipLevelRewardedVideo", &LevelFailListner::OnPress_SkipLevelRewardedVideo);
    b.Op("LevelSkiped_OnRewardedVideo", &LevelFailListner::LevelSkiped_OnRewardedVideo);
}

// Revive.

void ReviveListner::OnEnable() {
    // One revive per run, and only once there is a checkpoint to go back to.
    const GameplayController* gc = Controller();
    // Closing from here puts up the level-failed panel and destroys this one, so a run without a
    // controller, a checkpoint or an unused revive goes straight to failure and never registers
    // this panel as active.
    if (!gc || gc->isRevived || !gc->checkpoint) {
        OnPress_Close();
        return;
    }
    panel::AddActive(gameObject());
    if (Text* t = coinsTxt.Get()) t->text = std::to_string(0); // the price of a coin revive
}

// With the default values of 100 and 0.1 the ring lasts about 1000 frames: near 17 seconds at 60
// frames a second, half that at 120. Both values are bound fields, so content can change the
// length.
void ReviveListner::Update() {
    if (closed) return;
    // By frames, not game time: the ring drains while the game is paused too.
    time -= ringEndSpeed;
    if (Image* ring = timeRing.Get()) ring->fillAmount = time / 100;
    // Letting the ring run out has the same result as pressing close.
    if (time <= 0) OnPress_Close();
}

void ReviveListner::OnPress_Close() {
    if (closed) return;
    // Set first because Update and the button both lead here; a second pass would create a second
    // level-failed panel.
    closed = true;
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_LevelFail();
    world().Destroy(gameObject());
}

void ReviveListner::OnPress_UseCoins() {
    if (closed) return;
    AllData* data = panel::Data();
    // A refused press leaves closed false, so the ring goes on draining and the other buttons
    // still work.
    if (!data || data->GoldCoins() < 0) return;
    // A coin revive costs nothing: the balance is written back as it is, which refreshes the labels.
    data->GoldCoins(data->GoldCoins());
    // Must be set once the revive is accepted, or Update could still reach OnPress_Close and fail
    // a run that has just been revived.
    closed = true;
    if (GameplayController* gc = Controller()) gc->RevivePlayer();
    world().Destroy(gameObject());
}

void ReviveListner::OnPress_Revive() {
    if (closed) return;
    closed = true;
    world().Destroy(gameObject());
}

void ReviveListner::OnDisable() { panel::RemoveActive(gameObject()); }

void ReviveListner::Bind(Binder<ReviveListner>& b) {
    b.Field("timeRing", &ReviveListner::timeRing);
    b.Field("videoBtn", &ReviveListner::videoBtn);
    b.Field("coinsTxt", &ReviveListner::coinsTxt);
    b.Field("ringEndSpeed", &ReviveListner::ringEndSpeed);
    b.Field("time", &ReviveListner::time);
    b.Op("OnPress_Revive", &ReviveListner::OnPress_Revive);
    b.Op("OnPress_UseCoins", &ReviveListner::OnPress_UseCoins);
    b.Op("OnPress_Close", &ReviveListner::OnPress_Close);
}

// Out of time.

void OutOfTimeListner::OnEnable() {
    // Stays at 0 until OnDisable or OnPress_Restart sets it back to 1.
    world().time.timeScale = 0;
    panel::AddActive(gameObject());
    if (GameplayController* gc = Controller()) gc->HUD_Status(false);
    if (GameObject* b = videoBtn.Get()) b->SetActive(true);
}

// Sets time to 1 rather than to an earlier value. The HUD hidden by OnEnable is not brought back
// here; the buttons that continue the run do that themselves.
void OutOfTimeListner::OnDisable() {
    panel::RemoveActive(gameObject());
    world().time.timeScale = 1;
}

void OutOfTimeListner::OnPress_Home() {
    panel::Click();
    panel::LoadMenu();
}

void OutOfTimeListner::OnPress_Restart() {
    panel::Click();
    // The panel stays up until the scene changes; the reload's delay runs in game time, which
    // must be moving again for the reload to happen at all.
    world().time.timeScale = 1;
    panel::ReloadGame();
}

void OutOfTimeListner::OnPress_WatchVideoReward() {
    panel::Click();
    if (GameplayController* gc = Controller()) gc->HUD_Status(true);
    world().Destroy(gameObject());
}

void OutOfTimeListner::OnPress_CoinsReward() {
    AllData* data = panel::Data();
    if (!data) return;
    // Checked before anything changes, so a refusal leaves the coins, the HUD and the panel as
    // they were. 99 coins are refused, 100 are enough.
    if (data->GoldCoins() < extraSecondsPrice) {
        panel::Message("Insufficient coins.", "Message", false);
        return;
    }
    panel::Click();
    GameplayController* gc = Controller();
    if (gc) gc->HUD_Status(true);
    // The check above keeps the result from going below zero: 100 coins leave 0, 250 leave 150.
    data->GoldCoins(SaturatingAdd(data->GoldCoins(), -extraSecondsPrice));
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->SetTime(extraSeconds);
    if (gc) gc->RevivePlayer();
    world().Destroy(gameObject());
}

void OutOfTimeListner::Bind(Binder<OutOfTimeListner>& b) {
    b.Field("videoBtn", &OutOfTimeListner::videoBtn);
    b.Op("OnPress_Home", &OutOfTimeListner::OnPress_Home);
    b.Op("OnPress_Restart", &OutOfTimeListner::OnPress_Restart);
    b.Op("OnPress_WatchVideoReward", &OutOfTimeListner::OnPress_WatchVideoReward);
    b.Op("OnPress_CoinsReward", &OutOfTimeListner::OnPress_CoinsReward);
}

// Pause.

void PauseListner::OnEnable() {
    soundsSources.clear();
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>())
        if (source->enabled()) soundsSources.emplace_back(source);
    panel::AddActive(gameObject());
    // Silences everything through the listener, so a single call in OnDisable brings the sound
    // back without touching the sources.
    AudioListener::setVolume(0);
    world().time.timeScale = 0;
    if (AdsManager* ads = panel::Ads()) ads->ShowRectBannerAd();
}

// Undoes the stopped time, the mute and the banner in one place, whichever button removed the
// panel.
void PauseListner::OnDisable() {
    world().time.timeScale = 1;
    panel::RemoveActive(gameObject());
    AudioListener::setVolume(1);
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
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
    // Requested only after the HUD is hidden, so the stopwatch is stored before the scene goes
    // away.
    panel::ReloadGame();
    world().Destroy(gameObject());
}

void PauseListner::OnPress_Resume() {
    if (left) return;
    left = true;
    panel::Click();
    // Only resume gives the car controls back, since home and restart leave the run.
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->Set_CarControls(true);
    // Set here as well as in OnDisable, so game time moves from this point however late the
    // destruction takes effect.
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
