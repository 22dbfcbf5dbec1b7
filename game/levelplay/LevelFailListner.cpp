/*
 * Carries out the choices on the level-failed panel: go home, replay, or skip ahead. Enabling the
 * panel registers it and sets game time running; starting it plays the fail sound and reports the
 * failed level. A skip first changes the saved level selection and then goes through the restart
 * path, so the reloaded scene reads the new level. The exits share the left flag: the first one
 * taken sets it, and later ones return before they load, unlock or destroy anything.
 */
#include "game/levelplay/LevelFailListner.h"

#include "engine/scene/World.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/menus/MainMenuListner.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void LevelFailListner::OnEnable() {
    panel::AddActive(gameObject());
    // The delay of ReloadGame is counted in game time, so a time scale of 0 left by another panel
    // must not last into this one.
    world().time.timeScale = 1;
}

void LevelFailListner::Start() {
    panel::PlayOnce(&SoundManager::levelFail);
    const AllData* data = panel::Data();
    if (!data) return;
    const std::string event =
        AnalyticsEvents::LevelFailEvent(data->lastSelectedGameMode, data->Get_Last_SelectedLevelOfCurrentGameMode());
    // An empty name is taken to mean that there is nothing to report.
    if (!event.empty())
        if (AnalyticsEvents* events = analyticsEvents.Get()) events->TriggerAnalyticsEvent(event);
}

void LevelFailListner::OnDisable() {
    panel::RemoveActive(gameObject());
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void LevelFailListner::OnPress_Home() {
    if (left) return;
    left = true;
    panel::Click();
    panel::LoadMenu();
    MainMenuListner::backtoMenu = true;
    StartAnimationHandler::skipped = false;
    world().Destroy(gameObject());
}

void LevelFailListner::OnPress_Restart() {
    if (left) return;
    // Set before the reload, so that a second press, or home after restart, cannot start another
    // load while this panel waits to be destroyed.
    left = true;
    panel::Click();
    panel::ReloadGame();
    StartAnimationHandler::skipped = false;
    world().Destroy(gameObject());
}

void LevelFailListner::OnPress_SkipLevelRewardedVideo() {
    panel::Click();
    AdsManager* ads = panel::Ads();
    if (!ads || !ads->CanShowRewarded) {
        panel::Message("SORRY", "Ad not available yet ", true);
        return;
    }
    // The flag is tested here but must not be set: LevelSkiped_OnRewardedVideo and the
    // OnPress_Restart it ends in both return at once when left is true, so setting it early would
    // cancel the skip.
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
    // A level behind the last unlocked one needs no unlocking: at level 2 with 5 as the last
    // unlocked, the selection moves to 3 and the scene reloads. This path sends no skip event.
    if (L < data->Get_Last_UnlockedLevelofCurrentGameMode()) {
        data->Change_LastSelectedLevelOfCurrentGameMode(1);
        OnPress_Restart();
        return;
    }
    // Level indices start at 0: with 10 levels, 0 to 8 have a next level to unlock and 9 has none.
    if (L < data->Get_LengthOfLevelsOfCurrentGameMode() - 1) data->Unlock_NextLevelOfCurrentGameMode();
    if (GameManager* shell = ToolsManager::GameManager()) shell->directShowVehicleSelectionOnMenu = true;
    // From a mode's last level this moves on to the first level of the other mode.
    data->Change_LastSelectedLevelOfCurrentGameMode(1);
    OnPress_Restart();
    // OnPress_Restart has already asked for this object's destruction, so the object must stay
    // readable until this method returns.
    if (AnalyticsEvents* events = analyticsEvents.Get())
        events->TriggerAnalyticsEvent(AnalyticsEvents::LevelSkipEvent());
}

void LevelFailListner::Bind(Binder<LevelFailListner>& b) {
    b.Field("SkipLeveL_RewardedButton", &LevelFailListner::SkipLeveL_RewardedButton);
    b.Field("analyticsEvents", &LevelFailListner::analyticsEvents);
    b.Op("OnPress_Home", &LevelFailListner::OnPress_Home);
    b.Op("OnPress_Restart", &LevelFailListner::OnPress_Restart);
    b.Op("OnPress_SkipLevelRewardedVideo", &LevelFailListner::OnPress_SkipLevelRewardedVideo);
    b.Op("LevelSkiped_OnRewardedVideo", &LevelFailListner::LevelSkiped_OnRewardedVideo);
}

} // namespace vq
