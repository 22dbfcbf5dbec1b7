/*
 * Reads the stored integer afresh on each call, caching nothing.
 */
#include "game/services/PreferenceManager.h"

#include "engine/platform/Preferences.h"

namespace vq {

int PreferenceManager::GetRewardStatus() { return Preferences::GetInt("RewardType", 0); }

} // namespace vq
