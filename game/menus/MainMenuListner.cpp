/*
 * Turns the main menu's buttons into calls on the shell, the enclosing UI manager or the browser,
 * and keeps two things on screen current: the coin label and the daily reward dot. The label is
 * written by UpdateTxts, on showing and whenever that is called again, while the dot is checked in
 * every Update. Handlers that need the shell or the UI manager do nothing beyond their sound when
 * it is absent.
 */
#include "game/menus/MainMenuListner.h"

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/UIManager.h"
#include "game/menus/DailyClock.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

void MainMenuListner::OnEnable() {
    // Shown: the panel joins the open panels, so its coin label follows every change of the balance.
    panel::AddActive(gameObject());
    // Fills the label at once rather than leaving it until the balance next changes.
    UpdateTxts();
}

void MainMenuListner::OnDisable() { panel::RemoveActive(gameObject()); }

void MainMenuListner::OnPress_Next() {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_VehicleSelection();
}

void MainMenuListner::OnPress_Settings() {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Settings();
}

void MainMenuListner::OnPress_DailyReward() {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_DailyReward();
}

void MainMenuListner::OnPress_RateUs() {
    panel::Click();
    // The rating link comes from the shell, so without a shell no page opens; the privacy and
    // share links are fields of this component and need none.
    if (GameManager* shell = ToolsManager::GameManager()) Application::OpenURL(shell->Get_RateUsLink());
}

void MainMenuListner::OnPress_PrivacyPolicy() {
    panel::Click();
    Application::OpenURL(privacyPolicyLink);
}

// Goes back to the previous panel of the enclosing UI manager; the application itself is not
// closed here.
void MainMenuListner::OnPress_Quit() {
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    if (UIManager* switcher = UIManager::Enclosing(gameObject())) switcher->ShowPrevUI();
}

void MainMenuListner::OnPress_Store() {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Shop();
}

void MainMenuListner::OnPress_AdsScene() { panel::LoadScene(4, false, 0); }

void MainMenuListner::OnPress_MoreGames() { panel::Click(); }
void MainMenuListner::OnPress_WatchVideo() { panel::Click(); }
void MainMenuListner::OnPress_FB() { panel::Click(); }
void MainMenuListner::OnPress_languagePanel() { panel::Click(); }

void MainMenuListner::Share_Button() {
    panel::Click();
    Application::OpenURL(shareUrl);
}

// Runs as a coroutine because ShareText waits for the end of the frame before it opens the page,
// whereas Share_Button opens the same address straight away.
void MainMenuListner::OnAndroidTextSharingClick() { StartCoroutine(ShareText()); }

Task MainMenuListner::ShareText() {
    co_await EndOfFrame();
    // The desktop has no share sheet: the share page opens in the browser instead, where the
    // player can pass the game on.
    Application::OpenURL(shareUrl);
}

void MainMenuListner::DisableVehicleSelection() {
    if (GameObject* menu = vehicleSelMenu.Get()) menu->SetActive(false);
}

void MainMenuListner::UpdateTxts() {
    Text* label = coinsTxt.Get();
    const AllData* data = panel::Data();
    // Both the label and the save data are needed; if either is absent the old text stays. A
    // balance of 1250 shows as "1250", with no separators.
    if (label && data) label->text = std::to_string(data->GoldCoins());
}

void MainMenuListner::Update() {
    // The dot follows the clock while the menu is up: a claim (coins or a car) hides it, the
    // next day shows it again.
    const AllData* data = panel::Data();
    GameObject* dot = dailyRewardDue.Get();
    // Without save data `due` is false, so the dot is hidden rather than left as it was.
    const bool due = data && daily::Due(*data, DateTime::Now());
    // SetActive is called only on a change, not every frame. The test uses the dot's own flag, so
    // a hidden parent does not make it look out of step.
    if (dot && dot->activeSelf() != due) dot->SetActive(due);
}

// The strings are the registered names, separate from the C++ identifiers, so renaming a member
// does not rename its entry. ShareText is left out, as it is reached through
// OnAndroidTextSharingClick.
void MainMenuListner::Bind(Binder<MainMenuListner>& b) {
    b.Field("coinsTxt", &MainMenuListner::coinsTxt);
    b.Field("vehicleSelMenu", &MainMenuListner::vehicleSelMenu);
    b.Field("dailyRewardDue", &MainMenuListner::dailyRewardDue);
    b.Field("shareUrl", &MainMenuListner::shareUrl);
    b.Field("privacyPolicyLink", &MainMenuListner::privacyPolicyLink);
    b.Op("OnPress_Next", &MainMenuListner::OnPress_Next);
    b.Op("OnPress_Settings", &MainMenuListner::OnPress_Settings);
    b.Op("OnPress_DailyReward", &MainMenuListner::OnPress_DailyReward);
    b.Op("OnPress_RateUs", &MainMenuListner::OnPress_RateUs);
    b.Op("OnPress_PrivacyPolicy", &MainMenuListner::OnPress_PrivacyPolicy);
    b.Op("OnPress_Quit", &MainMenuListner::OnPress_Quit);
    b.Op("OnPress_Store", &MainMenuListner::OnPress_Store);
    b.Op("OnPress_AdsScene", &MainMenuListner::OnPress_AdsScene);
    b.Op("OnPress_MoreGames", &MainMenuListner::OnPress_MoreGames);
    b.Op("OnPress_WatchVideo", &MainMenuListner::OnPress_WatchVideo);
    b.Op("OnPress_FB", &MainMenuListner::OnPress_FB);
    b.Op("OnPress_languagePanel", &MainMenuListner::OnPress_languagePanel);
    b.Op("Share_Button", &MainMenuListner::Share_Button);
    b.Op("OnAndroidTextSharingClick", &MainMenuListner::OnAndroidTextSharingClick);
    b.Op("DisableVehicleSelection", &MainMenuListner::DisableVehicleSelection);
    b.Op("UpdateTxts", &MainMenuListner::UpdateTxts);
}

} // namespace vq
