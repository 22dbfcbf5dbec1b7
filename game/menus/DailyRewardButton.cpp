/*
 * Binds the tile's four handles by name; the strip's UpdateButtons sets what they show.
 */
#include "game/menus/DailyRewardButton.h"

namespace vq {

void DailyRewardButton::Bind(Binder<DailyRewardButton>& b) {
    b.Field("claimedImg", &DailyRewardButton::claimedImg);
    b.Field("claimNowObj", &DailyRewardButton::claimNowObj);
    b.Field("statusTxt", &DailyRewardButton::statusTxt);
    b.Field("coinsTxt", &DailyRewardButton::coinsTxt);
}

} // namespace vq
