/*
 * Binds the four tile handles by name, matching the field names of DailyRewardButton; there is no
 * other logic.
 */
#include "game/menus/DailyRewardBtnListner.h"

namespace vq {

void DailyRewardBtnListner::Bind(Binder<DailyRewardBtnListner>& b) {
    b.Field("claimedImg", &DailyRewardBtnListner::claimedImg);
    b.Field("claimNowObj", &DailyRewardBtnListner::claimNowObj);
    b.Field("statusTxt", &DailyRewardBtnListner::statusTxt);
    b.Field("coinsTxt", &DailyRewardBtnListner::coinsTxt);
}

} // namespace vq
