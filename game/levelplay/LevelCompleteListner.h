#pragma once
// The level-complete panel: marks the level completed, shows its stars and the run's time,
// keeps the best time, unlocks the next level and counts up a coin reward (star bonus, stunt
// bonus, a lucky bonus drawn from a table and a fixed key bonus of 100) that is paid when the
// player leaves by Home, Next or Restart. The rows fill in turn, top to bottom, from the number
// the total shows, so they add up to it at every moment of the count. Also offers the doubled
// reward after a rewarded video and ends a vehicle trial.
//
// The doubled reward pays twice the whole reward at once (the break that follows may be closed
// or the game quit before it ends) and leaving afterwards pays nothing more: a level pays either
// its counted total once or its doubled reward once.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <string>
#include <vector>

namespace vq {

class AnalyticsEvents;
class Text;

class LevelCompleteListner final : public Component {
public:
    Handle<GameObject> panel_2Buttons; // Home, Restart: after the last level of a mode
    Handle<GameObject> panel_3Buttons; // Home, Next, Restart
    Handle<GameObject> doubleRewardBtn;
    Handle<GameObject> start_P; // holder of the star images
    std::vector<Handle<GameObject>> stars;
    Handle<GameObject> tryCarRewardBtn;
    Handle<GameObject> nextButton;                            // layout only
    Handle<Text> timeBonusTxt, stuntsBonusTxt, totalCoinsTxt; // layout only
    Handle<Text> reward;
    Handle<Text> star;
    Handle<Text> timeT;
    Handle<Text> starVal;
    Handle<Text> keyVal;
    Handle<Text> spVal;
    Handle<Text> luckyVal;             // the drawn bonus, rewardVal[r]
    Handle<Text> totalVal;             // counted up by the ScoreCount on the same object; what is paid
    Handle<Text> doubleRewardCoinsTxt; // layout only
    Handle<GameObject> rateUsPanel;    // layout only
    Handle<AnalyticsEvents> analyticsEvents;

    /// The vehicle selected before a vehicle trial began; restored when the trial ends.
    static int Previois_curVehicleIndex;
    /// The vehicle a trial lends.
    static constexpr int trialVehicle = 22;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Buttons.
    void OnPress_Home();
    void OnPress_Next();
    void OnPress_Restart();
    void OnPress_2xVideoReward();
    void OnPress_TryCarReward();

    void SetTimeRecord(float t);
    void DisplayTime(float t);
    void UnlockNextLevel();
    void HandleRewards();
    void RewardPlayer();
    Task CR_CoinsAnimation();
    void CarRecieved_OnRewardedVideo();
    void TryCarRewarded_MessageBox();
    void CoinRewarded_MessageBox();
    Task CR_ShowMsgWithDelay(int val);
    void ShowMsgWithDelay(int val) { StartCoroutine(CR_ShowMsgWithDelay(val)); }
    void AppRated(const std::string& result);
    void RateUs() {}
    void CameraOn() {}

    /// The coins the panel would pay now: the number its total label shows.
    int ShownTotal() const;
    /// The whole reward the count runs to (0 until the bonuses are drawn at 1.5 s).
    int RewardTotal() const;

    static void Bind(Binder<LevelCompleteListner>& b);

private:
    Task CR_HandleRewards();
    /// Pays and closes; false when the panel has already been left.
    bool Leave();
    /// Shares the shown total out over the bonus rows, each filled before the next.
    void ShowRows();

    int curtimeBonus = 0, curstuntsBonus = 0, curtotalCoins = 0;
    int timeBonus = 0;
    int stuntsBonus = 0;
    int starBonus = 0;
    bool rewardsHandled = false;
    bool rewardPaid = false;
    int rewardFactor = 1; // 2 once the doubled reward is taken
    int totalCoins = 0;
    std::array<int, 8> rewardVal{100, 200, 300, 400, 450, 500, 550, 600};
    int r = 0;
    bool showCoinsAnim = false;
    int coinsReward = 0;
    int coinIncVal = 8;
    bool coinIncremented = false;
    bool left = false;
};

} // namespace vq
