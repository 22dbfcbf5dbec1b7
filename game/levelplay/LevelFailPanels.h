#pragma once
// The panels that interrupt or end a run: level failed (home, restart, or skip the level after
// a rewarded video), revive at the checkpoint before a ring runs out, buy more time, and pause.

#include "engine/audio/Audio.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace vq {

class AnalyticsEvents;
class Button;
class Image;
class Text;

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

class ReviveListner final : public Component {
public:
    Handle<Image> timeRing; // fill = time / 100
    Handle<Button> videoBtn;
    Handle<Text> coinsTxt;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnPress_Revive();
    void OnPress_UseCoins();
    void OnPress_Close();

    float ringTime() const { return time; }

    static void Bind(Binder<ReviveListner>& b);

private:
    float ringEndSpeed = 0.1f; // taken off every frame
    float time = 100;          // hundredths of the ring left
    bool closed = false;
};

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

class PauseListner final : public Component {
public:
    std::vector<Handle<AudioSource>> soundsSources; // collected when shown
    bool restartPressed = false;

    void OnEnable() override;
    void OnDisable() override;

    void OnPress_Home();
    void OnPress_Restart();
    void OnPress_Resume();

    static void Bind(Binder<PauseListner>& b);

private:
    bool left = false;
};

} // namespace vq
