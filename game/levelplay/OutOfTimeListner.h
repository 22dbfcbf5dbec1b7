#pragma once
// The out-of-time panel: buy more level time with coins or a video, or leave the level.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

class OutOfTimeListner final : public Component {
public:
    /// Seconds of level time bought, and their price in coins.
    static constexpr int extraSeconds = 30;
    static constexpr int extraSecondsPrice = 100;

    Handle<GameObject> videoBtn;

    void OnEnable() override;
    void OnDisable() override;

    void OnPress_Home();
    void OnPress_Restart();
    void OnPress_WatchVideoReward();
    void OnPress_CoinsReward();

    static void Bind(Binder<OutOfTimeListner>& b);
};

} // namespace vq
