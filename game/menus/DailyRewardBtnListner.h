#pragma once
// A second holder of a reward tile's parts, with the fields of DailyRewardButton and no behaviour
// of its own: the strip reads DailyRewardButton only.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace vq {

class DailyRewardBtnListner final : public Component {
public:
    Handle<GameObject> claimedImg;
    Handle<GameObject> claimNowObj;
    Handle<Text> statusTxt;
    Handle<Text> coinsTxt;

    static void Bind(Binder<DailyRewardBtnListner>& b);
};

} // namespace vq
