/*
 * Books the finished run into AllData and pays its coins. Start records completion, best time and
 * the next unlock, takes back a lent car and starts the 1.5 s wait for HandleRewards, which draws
 * the stunt bonus and gives the total label's ScoreCount its target. From then on the label's text
 * is the shared state: LateUpdate splits the number it shows over the rows, and Leave pays that
 * same number. Three flags keep the money right: rewardsHandled lets the bonuses be drawn once,
 * rewardPaid lets one payment through, and left lets one exit button act.
 */
#include "game/levelplay/LevelCompleteListner.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/Saturating.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/menus/MainMenuListner.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/PanelCalls.h"
#include "game/ui/ScoreCount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace vq {

// Static because the panel that lends the car destroys itself: CarRecieved_OnRewardedVideo writes
// the index, and the Start of a later panel reads it back.
int LevelCompleteListner::Previois_curVehicleIndex = 0;

namespace {

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Both ends are included, so an index draw has to pass size() - 1 as hi.
int RandomBetween(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }

void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* go = object.Get()) go->SetActive(on);
}

int Level(const AllData& data) { return data.Get_Last_SelectedLevelOfCurrentGameMode(); }

} // namespace

void LevelCompleteListner::OnEnable() { panel::AddActive(gameObject()); }

void LevelCompleteListner::Start() {
    if (GameManager* shell = ToolsManager::GameManager()) shell->levelsPlayed += 1;
    r = RandomBetween(0, static_cast<int>(rewardVal.size()) - 1);
    AllData* data = panel::Data();
    if (data && (data->lastSelectedGameMode == 0 || data->lastSelectedGameMode == 1)) {
        const int L = Level(*data);
        auto& completed = data->lastSelectedGameMode == 0 ? data->completedLevels_Mode1 : data->completedLevels_Mode2;
        const auto& starValues = data->lastSelectedGameMode == 0 ? data->levelsStars_Mode1 : data->levelsStars_Mode2;
        const bool inRange = L >= 0 && static_cast<size_t>(L) < completed.size();
        if (inRange) completed[static_cast<size_t>(L)] = true;
        // The star table gets its own range check because its length need not match that of the
        // completed table. A level outside it counts as 0 stars, which also makes the star bonus
        // 0.
        const int S = L >= 0 && static_cast<size_t>(L) < starValues.size() ? starValues[static_cast<size_t>(L)] : 0;
        SetActive(start_P, true);
        for (int i = 0; i < S && static_cast<size_t>(i) < stars.size(); ++i)
            SetActive(stars[static_cast<size_t>(i)], true);
        // The HUD stores this value when it is hidden, so it must be hidden before this panel
        // starts, or the time of an earlier run is recorded and shown.
        const float t = Preferences::GetFloat("time");
        SetTimeRecord(t);
        DisplayTime(t);
        SetText(star, std::to_string(S) + "/3");
        starBonus = SaturatingMul(S, 100);
        data->totalStar = SaturatingAdd(data->totalStar, S);
        SetText(reward, std::to_string(data->Get_LevelRewardOfCurrentGameMode(L)) + "/6");
    }
    AdsManager* ads = panel::Ads();
    if (ads && ads->CanShowRewarded) SetActive(doubleRewardBtn, true);
    UnlockNextLevel();
    StartCoroutine(CR_HandleRewards());
    // Ends a vehicle trial: the flag set by CarRecieved_OnRewardedVideo is cleared first so that
    // this happens once per trial, then the lent car is locked again and the earlier choice
    // restored.
    if (Preferences::GetInt("TryCar") == 1) {
        Preferences::SetInt("TryCar", 0);
        if (data) {
            if (static_cast<size_t>(trialVehicle) < data->unlockedVehicles.size())
                data->unlockedVehicles[static_cast<size_t>(trialVehicle)] = false;
            data->lastSelectedVehicle = Previois_curVehicleIndex;
        }
    }
    if (ads) ads->ShowRectBannerAd();
    ShowRows();
}

Task LevelCompleteListner::CR_HandleRewards() {
    co_await WaitSeconds(1.5);
    HandleRewards();
}

void LevelCompleteListner::SetTimeRecord(float t) {
    AllData* data = panel::Data();
    if (!data) return;
    const int L = Level(*data);
    const float best = data->Get_LevelTimeOfCurrentGameMode(L);
    // A stored 0 means that no time has been set yet. With 0 stored, a run of 42.5 is kept; after
    // that 40 replaces it and 45 does not.
    if (t < best || best == 0) data->Set_LevleTimeOfCurrentGameMode(L, t);
}

void LevelCompleteListner::DisplayTime(float t) {
    // The HUD's stopwatch runs one second ahead; the panel reads as the HUD did at the finish.
    // Whole thousandths, rounded: a float run time such as 19.747 is 19.7469997.
    const double u = std::clamp(static_cast<double>(t) + 1, 0.0, 1e9);
    // For t = 19.747, u * 1000 is about 20746.9997 and rounds to 20747, which prints as 00:20.747;
    // cutting off instead would show .746. The clamp keeps the product well inside long long.
    const long long ms = std::llround(u * 1000);
    char text[64];
    std::snprintf(text, sizeof text, "YOUR TIME %02lld:%02lld.%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
    SetText(timeT, text);
}

void LevelCompleteListner::UnlockNextLevel() {
    AllData* data = panel::Data();
    if (!data) return;
    const int L = Level(*data);
    if (L < data->Get_Last_UnlockedLevelofCurrentGameMode()) return; // an older level, replayed
    // Level indices start at 0, so in a mode of 10 levels index 9 is the last. It has nothing to
    // unlock, and the panel switches to the button set without Next.
    if (L >= data->Get_LengthOfLevelsOfCurrentGameMode() - 1) {
        SetActive(panel_2Buttons, true);
        SetActive(panel_3Buttons, false);
        return;
    }
    data->Unlock_NextLevelOfCurrentGameMode();
}

void LevelCompleteListner::HandleRewards() {
    // Once per panel: the doubled reward draws the bonuses early when it is taken before 1.5 s.
    if (rewardsHandled) return;
    // Set before the calls below, because RewardTotal answers 0 while this is false and the count
    // would then get 0 as its target.
    rewardsHandled = true;
    if (HUDListner* hud = ToolsManager::hudListner.Get()) timeBonus = static_cast<int>(hud->Get_Time());
    stuntsBonus = RandomBetween(500, 999);
    if (Text* label = totalVal.Get())
        if (ScoreCount* count = label->gameObject()->GetComponent<ScoreCount>()) count->targetScore = RewardTotal();
    ShowRows();
    StartCoroutine(CR_CoinsAnimation());
    const AllData* data = panel::Data();
    if (!data) return;
    const std::string event = AnalyticsEvents::LevelCompletedEvent(data->lastSelectedGameMode, Level(*data));
    if (!event.empty())
        if (AnalyticsEvents* events = analyticsEvents.Get()) events->TriggerAnalyticsEvent(event);
}

// The coin sound starts 1.5 s after the bonuses are drawn, so about 3 s after Start, or sooner
// when the doubled reward drew them early.
Task LevelCompleteListner::CR_CoinsAnimation() {
    co_await WaitSeconds(1.5);
    showCoinsAnim = true;
}

// Paces the coin sound only; the numbers on the card come from ShowRows. Both counters climb by
// coinIncVal, which itself grows by 1 per frame, so the steps are 8, 9, 10 and so on. A stunt
// bonus of 700 is passed on the 31st frame, at 713. The sound is asked for in each frame in which
// either counter still moved, so the longer of the two decides when it ends.
void LevelCompleteListner::Update() {
    if (!showCoinsAnim) return;
    coinIncremented = false;
    if (curtimeBonus < timeBonus) {
        curtimeBonus += coinIncVal;
        coinIncremented = true;
    }
    if (curstuntsBonus < stuntsBonus) {
        curstuntsBonus += coinIncVal;
        coinIncremented = true;
    }
    if (coinIncremented) {
        panel::PlayOnce(&SoundManager::singleCoinsSound);
        coinIncVal += 1;
    }
}

void LevelCompleteListner::LateUpdate() {
    // After every frame update, the total's count-up included.
    ShowRows();
}

void LevelCompleteListner::ShowRows() {
    // The same order as the rows on the card; the total starts at 0, so every row does too.
    const std::pair<const Handle<Text>*, int> rows[] = {
        {&starVal, starBonus}, {&spVal, stuntsBonus}, {&luckyVal, rewardVal[static_cast<size_t>(r)]}, {&keyVal, 100}};
    // Each row takes what it can from the shown total and leaves the rest to the next. With
    // bonuses of 300, 700, 400 and 100 and a total showing 850, the rows read 300, 550, 0 and 0;
    // at 1500 all are full. The max with 0 keeps the upper bound of the clamp from falling below
    // its lower one.
    int left = ShownTotal();
    for (const auto& [label, value] : rows) {
        const int shown = std::clamp(SaturatingMul(value, rewardFactor), 0, std::max(left, 0));
        SetText(*label, std::to_string(shown));
        left -= shown;
    }
}

// The number is parsed back out of the label, so whatever writes that text also changes what
// leaving pays. Without a label the panel pays 0.
int LevelCompleteListner::ShownTotal() const {
    const Text* label = totalVal.Get();
    return label ? panel::NumberIn(label->text) : 0;
}

int LevelCompleteListner::RewardTotal() const {
    if (!rewardsHandled) return 0;
    // These must stay the same four amounts that ShowRows lists, or the rows no longer add up to
    // the total at the end of the count.
    return SaturatingAdd(SaturatingAdd(SaturatingAdd(starBonus, stuntsBonus), rewardVal[static_cast<size_t>(r)]), 100);
}

void LevelCompleteListner::RewardPlayer() {
    // Paid once: after the doubled reward, which paid at once, leaving pays nothing more.
    if (rewardPaid) return;
    rewardPaid = true;
    if (AllData* data = panel::Data()) data->GoldCoins(SaturatingAdd(data->GoldCoins(), ShownTotal()));
}

bool LevelCompleteListner::Leave() {
    // Every way out pays the shown total (nothing after the doubled reward); a second press
    // before the panel is gone pays nothing.
    if (left) return false;
    left = true;
    panel::Click();
    RewardPlayer();
    return true;
}

void LevelCompleteListner::OnPress_Home() {
    if (!Leave()) return;
    panel::LoadMenu();
    StartAnimationHandler::skipped = false;
    MainMenuListner::backtoMenu = true;
    world().Destroy(gameObject());
}

void LevelCompleteListner::OnPress_Next() {
    if (!Leave()) return;
    // The selected level moves on before the scene is loaded, since LevelContent picks the level's
    // record and scenery by that index. Restart leaves the index alone and so gets the same level
    // again.
    if (AllData* data = panel::Data()) data->Change_LastSelectedLevelOfCurrentGameMode(1);
    panel::LoadScene(2, true, 1);
    world().Destroy(gameObject());
}

void LevelCompleteListner::OnPress_Restart() {
    if (!Leave()) return;
    panel::ReloadGame();
    world().Destroy(gameObject());
}

void LevelCompleteListner::OnPress_2xVideoReward() {
    panel::Click();
    AdsManager* ads = panel::Ads();
    if (!ads || !ads->CanShowRewarded) {
        panel::Message("SORRY", "Ads not available yet", true);
        return;
    }
    // A panel already left or already paid stops here, so the doubled sum never comes on top of
    // the counted one.
    if (left || rewardPaid) return;
    SetActive(doubleRewardBtn, false);
    // Twice the whole reward, however far the count has gone, paid now: the player may close
    // the game during the break, and the quit's save keeps it.
    HandleRewards();
    // HandleRewards has to run first, as RewardTotal is 0 until the bonuses are drawn. A reward of
    // 1500 pays 3000 here.
    const int doubled = SaturatingMul(RewardTotal(), 2);
    rewardPaid = true;
    // ShowRows multiplies each bonus by this, so 300, 700, 400 and 100 become 600, 1400, 800 and
    // 200 and match the doubled label.
    rewardFactor = 2;
    if (AllData* data = panel::Data()) data->GoldCoins(SaturatingAdd(data->GoldCoins(), doubled));
    if (Text* label = totalVal.Get()) {
        label->text = std::to_string(doubled);
        // The count-up ends here: the doubled figure stays on the label instead of being
        // overwritten by a count still on its way to the undoubled target.
        if (ScoreCount* count = label->gameObject()->GetComponent<ScoreCount>()) {
            count->targetScore = doubled;
            count->currentDisplayScore = static_cast<float>(doubled);
        }
    }
    ShowRows();
    ads->ShowRewardedVideoAd();
}

void LevelCompleteListner::OnPress_TryCarReward() { panel::Click(); }

void LevelCompleteListner::CarRecieved_OnRewardedVideo() {
    AllData* data = panel::Data();
    if (data) {
        // Saved before lastSelectedVehicle is overwritten below; the other way round, the trial
        // car itself would be restored when the trial ends.
        Previois_curVehicleIndex = data->lastSelectedVehicle;
        if (static_cast<size_t>(trialVehicle) < data->unlockedVehicles.size())
            data->unlockedVehicles[static_cast<size_t>(trialVehicle)] = true;
        data->lastSelectedVehicle = trialVehicle;
    }
    Preferences::SetInt("TryCar", 1);
    if (GameManager* shell = ToolsManager::GameManager()) shell->directShowVehicleSelectionOnMenu = true;
    if (data) data->Change_LastSelectedLevelOfCurrentGameMode(1);
    StartAnimationHandler::skipped = false;
    panel::LoadMenu();
    world().Destroy(gameObject());
    SetActive(tryCarRewardBtn, false);
}

void LevelCompleteListner::TryCarRewarded_MessageBox() {
    panel::Message("You have received this car.", "Congratulations", false);
}

void LevelCompleteListner::CoinRewarded_MessageBox() {
    panel::Message("You have received COINS.", "Congratulations", true);
}

Task LevelCompleteListner::CR_ShowMsgWithDelay(int val) {
    co_await WaitSeconds(1);
    if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_UnlockCarMsg(val);
}

void LevelCompleteListner::AppRated(const std::string&) {
    if (AllData* data = panel::Data()) data->appRated = true;
}

// Undoes what OnEnable and Start set up, the active-panel entry and the banner, and puts the game
// back to normal speed.
void LevelCompleteListner::OnDisable() {
    panel::RemoveActive(gameObject());
    world().time.timeScale = 1;
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

// Names are given as strings, so renaming a C++ member does not change the name it is bound under.
void LevelCompleteListner::Bind(Binder<LevelCompleteListner>& b) {
    b.Field("panel_2Buttons", &LevelCompleteListner::panel_2Buttons);
    b.Field("panel_3Buttons", &LevelCompleteListner::panel_3Buttons);
    b.Field("doubleRewardBtn", &LevelCompleteListner::doubleRewardBtn);
    b.Field("start_P", &LevelCompleteListner::start_P);
    b.Field("stars", &LevelCompleteListner::stars);
    b.Field("tryCarRewardBtn", &LevelCompleteListner::tryCarRewardBtn);
    b.Field("nextButton", &LevelCompleteListner::nextButton);
    b.Field("timeBonusTxt", &LevelCompleteListner::timeBonusTxt);
    b.Field("stuntsBonusTxt", &LevelCompleteListner::stuntsBonusTxt);
    b.Field("totalCoinsTxt", &LevelCompleteListner::totalCoinsTxt);
    b.Field("reward", &LevelCompleteListner::reward);
    b.Field("star", &LevelCompleteListner::star);
    b.Field("timeT", &LevelCompleteListner::timeT);
    b.Field("starVal", &LevelCompleteListner::starVal);
    b.Field("keyVal", &LevelCompleteListner::keyVal);
    b.Field("spVal", &LevelCompleteListner::spVal);
    b.Field("luckyVal", &LevelCompleteListner::luckyVal);
    b.Field("totalVal", &LevelCompleteListner::totalVal);
    b.Field("doubleRewardCoinsTxt", &LevelCompleteListner::doubleRewardCoinsTxt);
    b.Field("rateUsPanel", &LevelCompleteListner::rateUsPanel);
    b.Field("analyticsEvents", &LevelCompleteListner::analyticsEvents);
    b.Op("OnPress_Home", &LevelCompleteListner::OnPress_Home);
    b.Op("OnPress_Next", &LevelCompleteListner::OnPress_Next);
    b.Op("OnPress_Restart", &LevelCompleteListner::OnPress_Restart);
    b.Op("OnPress_2xVideoReward", &LevelCompleteListner::OnPress_2xVideoReward);
    b.Op("OnPress_TryCarReward", &LevelCompleteListner::OnPress_TryCarReward);
    b.Op("SetTimeRecord", &LevelCompleteListner::SetTimeRecord);
    b.Op("DisplayTime", &LevelCompleteListner::DisplayTime);
    b.Op("UnlockNextLevel", &LevelCompleteListner::UnlockNextLevel);
    b.Op("HandleRewards", &LevelCompleteListner::HandleRewards);
    b.Op("RewardPlayer", &LevelCompleteListner::RewardPlayer);
    b.Op("CarRecieved_OnRewardedVideo", &LevelCompleteListner::CarRecieved_OnRewardedVideo);
    b.Op("TryCarRewarded_MessageBox", &LevelCompleteListner::TryCarRewarded_MessageBox);
    b.Op("CoinRewarded_MessageBox", &LevelCompleteListner::CoinRewarded_MessageBox);
    // The coroutine's name is bound to the plain wrapper, which hands the task to StartCoroutine.
    b.Op("CR_ShowMsgWithDelay", &LevelCompleteListner::ShowMsgWithDelay);
    b.Op("AppRated", &LevelCompleteListner::AppRated);
    b.Op("RateUs", &LevelCompleteListner::RateUs);
    b.Op("CameraOn", &LevelCompleteListner::CameraOn);
}

} // namespace vq
