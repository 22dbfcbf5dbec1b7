#include "game/menus/RegisterTypes.h"

#include "game/menus/CoinBurst.h"
#include "game/menus/DailyRewardBtnListner.h"
#include "game/menus/DailyRewardButton.h"
#include "game/menus/DailyRewardListner.h"
#include "game/menus/GarageSlot.h"
#include "game/menus/LevelButtonListner.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/LevelSelectionListner.h"
#include "game/menus/MODE2.h"
#include "game/menus/MainMenuListner.h"
#include "game/menus/MenuCard.h"
#include "game/menus/ModePanel.h"
#include "game/menus/ModeSelectionListner.h"
#include "game/menus/MoreGamesPage.h"
#include "game/menus/PrivacyPolicyListner.h"

namespace vq {

void RegisterMenusTypes(ClassDB& db) {
    db.RegisterComponent<PrivacyPolicyListner>("PrivacyPolicyListner");
    db.RegisterComponent<ModeSelectionListner>("ModeSelectionListner");
    db.RegisterComponent<ModePanel>("ModePanel");
    db.RegisterComponent<MainMenuListner>("MainMenuListner");
    db.RegisterComponent<GarageSlot>("GarageSlot");
    db.RegisterComponent<MenuCard>("MenuCard");
    db.RegisterComponent<CoinBurst>("CoinBurst");
    db.RegisterComponent<MoreGamesPage>("MoreGamesPage");
    db.RegisterComponent<LevelSelectionListner>("LevelSelectionListner");
    db.RegisterComponent<LevelButtonListner>("LevelButtonListner");
    db.RegisterComponent<LevelDetailHandler>("LevelDetailHandler");
    db.RegisterComponent<MODE2>("MODE2");
    db.RegisterComponent<DailyRewardListner>("DailyRewardListner");
    db.RegisterComponent<DailyRewardButton>("DailyRewardButton");
    db.RegisterComponent<DailyRewardBtnListner>("DailyRewardBtnListner");
}

} // namespace vq
