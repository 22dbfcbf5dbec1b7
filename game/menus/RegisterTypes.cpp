/*
 * Registers the menu components with the class database, each under a string equal to its C++
 * class name. The full headers are included because the registration template is instantiated with
 * each class, for which a forward declaration would not do.
 */
#include "game/menus/RegisterTypes.h"

#include "game/menus/CoinBurst.h"
#include "game/menus/DailyRewardBtnListner.h"
#include "game/menus/DailyRewardButton.h"
#include "game/menus/DailyRewardListner.h"
#include "game/menus/LanguageSelection_Listener.h"
#include "game/menus/LevelButtonListner.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/LevelSelectionListner.h"
#include "game/menus/LowCoinVehicleBuy.h"
#include "game/menus/MODE2.h"
#include "game/menus/MainMenuListner.h"
#include "game/menus/MenuListner.h"
#include "game/menus/ModePanel.h"
#include "game/menus/ModeSelectionListner.h"
#include "game/menus/MoreGamesPage.h"
#include "game/menus/PrivacyPolicyListner.h"
#include "game/menus/QuitListner.h"
#include "game/menus/RewardSystem.h"
#include "game/menus/SettingsListner.h"
#include "game/menus/StoreListner.h"
#include "game/menus/SureListner.h"
#include "game/menus/VehicleSelectionListner.h"

namespace vq {

// Type and name are passed separately, so the compiler does not notice when they differ: renaming
// a class leaves its old string in place until it is edited here too. A new menu component needs
// both its include above and a line in this list.
void RegisterMenusTypes(ClassDB& db) {
    db.RegisterComponent<PrivacyPolicyListner>("PrivacyPolicyListner");
    db.RegisterComponent<ModeSelectionListner>("ModeSelectionListner");
    db.RegisterComponent<ModePanel>("ModePanel");
    db.RegisterComponent<MainMenuListner>("MainMenuListner");
    db.RegisterComponent<StoreListner>("StoreListner");
    db.RegisterComponent<SettingsListner>("SettingsListner");
    db.RegisterComponent<SureListner>("SureListner");
    db.RegisterComponent<QuitListner>("QuitListner");
    // This name ends in "Listener" while its neighbours end in "Listner"; the string has to follow
    // the class's own spelling.
    db.RegisterComponent<LanguageSelection_Listener>("LanguageSelection_Listener");
    db.RegisterComponent<VehicleSelectionListner>("VehicleSelectionListner");
    db.RegisterComponent<MenuListner>("MenuListner");
    db.RegisterComponent<LowCoinVehicleBuy>("LowCoinVehicleBuy");
    db.RegisterComponent<RewardSystem>("RewardSystem");
    db.RegisterComponent<CoinBurst>("CoinBurst");
    db.RegisterComponent<MoreGamesPage>("MoreGamesPage");
    db.RegisterComponent<LevelSelectionListner>("LevelSelectionListner");
    db.RegisterComponent<LevelButtonListner>("LevelButtonListner");
    db.RegisterComponent<LevelDetailHandler>("LevelDetailHandler");
    db.RegisterComponent<MODE2>("MODE2");
    db.RegisterComponent<DailyRewardListner>("DailyRewardListner");
    // DailyRewardButton and DailyRewardBtnListner are two distinct classes, so neither line
    // replaces the other.
    db.RegisterComponent<DailyRewardButton>("DailyRewardButton");
    db.RegisterComponent<DailyRewardBtnListner>("DailyRewardBtnListner");
}

} // namespace vq
