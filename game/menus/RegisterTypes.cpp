#include "game/menus/RegisterTypes.h"

#include "game/menus/CoinBurst.h"
#include "game/menus/LevelButtonListner.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/LevelSelectionListner.h"
#include "game/menus/LowCoinVehicleBuy.h"
#include "game/menus/MODE2.h"
#include "game/menus/MainMenuListner.h"
#include "game/menus/MenuCard.h"
#include "game/menus/MenuListner.h"
#include "game/menus/ModePanel.h"
#include "game/menus/ModeSelectionListner.h"
#include "game/menus/MoreGamesPage.h"
#include "game/menus/PrivacyPolicyListner.h"
#include "game/menus/RewardSystem.h"
#include "game/menus/VehicleSelectionListner.h"

namespace vq {

void RegisterMenusTypes(ClassDB& db) {
    db.RegisterComponent<PrivacyPolicyListner>("PrivacyPolicyListner");
    db.RegisterComponent<ModeSelectionListner>("ModeSelectionListner");
    db.RegisterComponent<ModePanel>("ModePanel");
    db.RegisterComponent<MainMenuListner>("MainMenuListner");
    db.RegisterComponent<VehicleSelectionListner>("VehicleSelectionListner");
    db.RegisterComponent<MenuListner>("MenuListner");
    db.RegisterComponent<LowCoinVehicleBuy>("LowCoinVehicleBuy");
    db.RegisterComponent<RewardSystem>("RewardSystem");
    db.RegisterComponent<MenuCard>("MenuCard");
    db.RegisterComponent<CoinBurst>("CoinBurst");
    db.RegisterComponent<MoreGamesPage>("MoreGamesPage");
    db.RegisterComponent<LevelSelectionListner>("LevelSelectionListner");
    db.RegisterComponent<LevelButtonListner>("LevelButtonListner");
    db.RegisterComponent<LevelDetailHandler>("LevelDetailHandler");
    db.RegisterComponent<MODE2>("MODE2");
}

} // namespace vq
