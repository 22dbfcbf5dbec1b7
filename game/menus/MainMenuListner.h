#pragma once
// The main menu: the coin balance and the ways on from the title panel (play, settings, rating,
// the privacy policy, the store, sharing and the house's other games).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"

#include <string>

namespace vq {

class MainMenuListner final : public Component {
public:
    Handle<Text> coinsTxt;                               // content
    Handle<GameObject> vehicleSelMenu;                   // content: hidden by DisableVehicleSelection
    Handle<GameObject> dailyRewardDue;                   // content: shown while the daily reward can be taken
    std::string shareUrl = "https://velquor.game/share"; // content
    std::string privacyPolicyLink = "https://velquor.game/privacy"; // content

    /// Set when a level-end or pause panel goes back to the menu.
    static inline bool backtoMenu = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Next();
    void OnPress_Settings();
    /// Opens the seven-day daily reward over the menu.
    void OnPress_DailyReward();
    void OnPress_RateUs();
    void OnPress_PrivacyPolicy();
    void OnPress_Quit();
    void OnPress_Store();
    void OnPress_AdsScene();
    void OnPress_MoreGames();
    void OnPress_WatchVideo();
    void OnPress_FB();
    void OnPress_languagePanel();
    void Share_Button();
    void OnAndroidTextSharingClick();
    void DisableVehicleSelection();
    /// The coin label: the balance in decimal.
    void UpdateTxts();

    static void Bind(Binder<MainMenuListner>& b);

private:
    Task ShareText();
};

} // namespace vq
