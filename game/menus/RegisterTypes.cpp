#include "game/menus/RegisterTypes.h"

#include "game/menus/ModePanel.h"
#include "game/menus/ModeSelectionListner.h"
#include "game/menus/PrivacyPolicyListner.h"

namespace vq {

void RegisterMenusTypes(ClassDB& db) {
    db.RegisterComponent<PrivacyPolicyListner>("PrivacyPolicyListner");
    db.RegisterComponent<ModeSelectionListner>("ModeSelectionListner");
    db.RegisterComponent<ModePanel>("ModePanel");
}

} // namespace vq
