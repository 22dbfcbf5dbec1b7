#include "game/menus/RegisterTypes.h"

#include "game/menus/PrivacyPolicyListner.h"

namespace vq {

void RegisterMenusTypes(ClassDB& db) { db.RegisterComponent<PrivacyPolicyListner>("PrivacyPolicyListner"); }

} // namespace vq
