#pragma once
// The level-failed panel: home, restart, or skip the level after a rewarded video.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

class AnalyticsEvents;

class LevelFailListner final : public Component {
public:
    Handle<GameObject> SkipLeveL_RewardedButton; // the skip button; not touched by code
    Handle<AnalyticsEvents> analyticsEvents;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnPress_Home();
    void OnPress_Restart();
    void OnPress_SkipLevelRewardedVideo();
    void LevelSkiped_OnRewardedVideo();

    static void Bind(Binder<LevelFailListner>& b);

private:
    bool left = false;
};

} // namespace vq
