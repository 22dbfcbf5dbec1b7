#include "game/menus/RegisterTypes.h"

#include "game/menus/LevelButtonListner.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/LevelSelectionListner.h"
#include "game/menus/MODE2.h"
#include "game/menus/PrivacyPolicyListner.h"

namespace vq {

void RegisterMenusTypes(ClassDB& db) {
    db.RegisterComponent<PrivacyPolicyListner>("PrivacyPolicyListner");
    db.RegisterComponent<LevelSelectionListner>("LevelSelectionListner");
    db.RegisterComponent<LevelButtonListner>("LevelButtonListner");
    db.RegisterComponent<LevelDetailHandler>("LevelDetailHandler");
    db.RegisterComponent<MODE2>("MODE2");
}

} // namespace vq
