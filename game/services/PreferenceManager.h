#pragma once
// Reads the small preferences the reward screens keep.

namespace vq {

class PreferenceManager {
public:
    PreferenceManager() = delete;
    /// The preference "RewardType" (0 when absent).
    static int GetRewardStatus();
};

} // namespace vq
