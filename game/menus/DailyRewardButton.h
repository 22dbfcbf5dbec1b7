#pragma once
// One tile of the seven-day reward strip: what the strip's update shows on it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace vq {

class DailyRewardButton final : public Component {
public:
    Handle<GameObject> claimedImg;  // the tick over a tile already taken
    Handle<GameObject> claimNowObj; // the highlight of the tile that can be taken now
    Handle<Text> statusTxt;         // "Claimed", "Claim" or "Locked"
    Handle<Text> coinsTxt;          // the day's coins, "150Coins"

    static void Bind(Binder<DailyRewardButton>& b);
};

} // namespace vq
