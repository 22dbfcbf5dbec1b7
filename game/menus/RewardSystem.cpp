/*
 * Handles two garage buttons along one path: play the click sound, ask BreakReady, grant the
 * reward, then start the rewarded ad. A refusal by BreakReady ends the press before anything is
 * granted.
 */
#include "game/menus/RewardSystem.h"

#include "game/core/Constants.h"
#include "game/menus/VehicleSelectionListner.h"
#include "game/ui/PanelCalls.h"

namespace vq {

bool RewardSystem::BreakReady() const {
    const AdsManager* ads = panel::Ads();
    if (ads && ads->CanShowRewarded) return true;
    panel::Message("SORRY", "Ads not available yet", true);
    return false;
}

void RewardSystem::OnPress_FreeCoins() {
    panel::PlayOnce(&SoundManager::Menu_Option);
    if (!BreakReady()) return;
    if (AllData* data = panel::Data())
        data->GoldCoins(SaturatingAdd(data->GoldCoins(), Constants::rewardedVideo_StoreCoinReward));
    // No null check is needed here: BreakReady returned true, which it does only after finding the
    // ads service.
    panel::Ads()->ShowRewardedVideoAd();
}

void RewardSystem::OnPress_FreeVehicle() {
    panel::PlayOnce(&SoundManager::Menu_Option);
    if (!BreakReady()) return;
    // Without a garage in the handle nothing is unlocked, yet the ad still plays.
    if (VehicleSelectionListner* garageListner = vehicleSelection.Get()) garageListner->OnPress_UnlockVehicleFree();
    panel::Ads()->ShowRewardedVideoAd();
}

void RewardSystem::Bind(Binder<RewardSystem>& b) {
    b.Field("vehicleSelection", &RewardSystem::vehicleSelection);
    b.Op("OnPress_FreeCoins", &RewardSystem::OnPress_FreeCoins);
    b.Op("OnPress_FreeVehicle", &RewardSystem::OnPress_FreeVehicle);
}

} // namespace vq
