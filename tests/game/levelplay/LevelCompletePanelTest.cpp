// The level-complete panel through its real asset: what it writes into the save record when it
// opens, the count-up of the reward, and what each way out pays.

#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/levelplay/LevelCompleteListner.h"
#include "game/ui/ScoreCount.h"
#include "packages/ads/LocalAdsProvider.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/LevelPanels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

namespace vq {
namespace {

using test::LevelPanels;

// The lucky bonus is expected to be one of these eight values. The smallest, 100, is also the
// lower bound that the tests below use for a full lucky row and for the least possible total.
constexpr std::array<int, 8> drawnRewards{100, 200, 300, 400, 450, 500, 550, 600};

// Each case builds its own level, sets the progress before the run and opens the panel once, then
// compares the record and the labels. Opening alone must do all of this, because no button is
// pressed.
TEST(LevelCompletePanel, OpeningMarksTheLevelKeepsTheFasterTimeAndUnlocksOnlyFromTheFrontier) {
    struct Case {
        const char* what;
        // Modes and levels count from 0, so mode 0 uses the Mode1 lists and level 19 is the
        // twentieth level. The frontier is the highest level already unlocked.
        int mode, level, frontier, stars;
        // A best of 0 means no time is stored yet. The first case must therefore keep 64.25
        // although 0 is the smaller number, while a stored 50 stays ahead of a run of 64.25.
        float best, run;
        float bestAfter;
        bool nextUnlocked; // level + 1 unlocked afterwards
        bool lastLevelRow; // the row without Next
    };
    const Case cases[] = {
        {"frontier level, first time", 0, 4, 4, 2, 0.0f, 64.25f, 64.25f, true, false},
        {"older level, slower run", 0, 2, 6, 3, 50.0f, 64.25f, 50.0f, true, false},
        {"older level, faster run", 0, 2, 6, 1, 70.0f, 64.25f, 64.25f, true, false},
        {"frontier of mode 2", 1, 3, 3, 0, 0.0f, 64.25f, 64.25f, true, false},
        {"last level of mode 1", 0, 19, 19, 2, 0.0f, 64.25f, 64.25f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPanels level(c.mode, c.level);
        level.SetProgress(c.mode, c.frontier, c.stars, c.best);
        // The panel takes the time of the run from this preference when it opens, so it has to be
        // written first.
        Preferences::SetFloat("time", c.run);
        level.shell()->InstantiateUI_LevelComplete();
        level.game.RunFrames(2);
        const AllData& data = level.data();
        const auto& completed = c.mode == 0 ? data.completedLevels_Mode1 : data.completedLevels_Mode2;
        const auto& unlocked = c.mode == 0 ? data.unlockedLevels_Mode1 : data.unlockedLevels_Mode2;
        const auto L = static_cast<size_t>(c.level);
        EXPECT_TRUE(completed[L]);
        EXPECT_FLOAT_EQ(data.Get_LevelTimeOfCurrentGameMode(c.level), c.bestAfter);
        // The last level of a mode has no next entry, and the guard keeps the index inside the
        // list.
        if (L + 1 < unlocked.size()) {
            EXPECT_EQ(unlocked[L + 1], c.nextUnlocked);
        }
        // Nothing beyond the next level opens.
        if (L + 2 < unlocked.size()) {
            // Levels up to the frontier were open before the panel and must stay open. With level
            // 2 and frontier 6, entry 4 is still unlocked; with level 4 and frontier 4, entry 6 is
            // still locked.
            EXPECT_EQ(unlocked[L + 2], static_cast<int>(L) + 2 <= c.frontier);
        }
        // The record holds 10 stars before the panel opens, so a run with 2 stars ends at 12.
        EXPECT_EQ(data.totalStar, 10 + c.stars);
        EXPECT_EQ(level.TextOf("LevelComplete/Card/StarCount"), std::to_string(c.stars) + "/3");
        // The label runs one second ahead of the stored time: 64.25 + 1 = 65.25 seconds, which
        // reads as one minute and 5.250 seconds. The record itself keeps 64.25.
        EXPECT_EQ(level.TextOf("LevelComplete/Card/Time"), "YOUR TIME 01:05.250");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(level.game.world.Find("LevelComplete/Card/Stars/Slot" + std::to_string(i + 1) + "/Star") !=
                          nullptr,
                      i < c.stars);
        EXPECT_EQ(level.game.world.Find("LevelComplete/Card/Buttons2") != nullptr, c.lastLevelRow);
        EXPECT_EQ(level.game.world.Find("LevelComplete/Card/Buttons3") != nullptr, !c.lastLevelRow);
        EXPECT_EQ(level.shell()->levelsPlayed, 1);
    }
}

// Level 4 is made the frontier of mode 1, where a completion would unlock level 5, and only then
// is the mode switched to index 2. Entry 5 staying locked shows that the mode chosen at opening
// decides.
TEST(LevelCompletePanel, ModeThreeShowsNoStarsOrTimeAndUnlocksNothing) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 2, 0);
    level.data().lastSelectedGameMode = 2;
    Preferences::SetFloat("time", 30);
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunFrames(2);
    EXPECT_EQ(level.game.world.Find("LevelComplete/Card/Stars"), nullptr);
    // A run of 30 seconds would read 00:31.000 and even a run of 0 would read 00:01.000, so all
    // zeros means the run's time was not shown.
    EXPECT_EQ(level.TextOf("LevelComplete/Card/Time"), "YOUR TIME 00:00.000");
    EXPECT_EQ(level.data().totalStar, 10);
    EXPECT_FALSE(level.data().unlockedLevels_Mode1[5]);
}

TEST(LevelCompletePanel, TimeReadsAsMinutesSecondsAndThousandthsWithTheStopwatchsLead) {
    LevelPanels level(0, 4);
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunFrames(1);
    auto* panel = level.game.world.Find("LevelComplete")->GetComponent<LevelCompleteListner>();
    struct Case {
        float run;
        const char* shown;
    };
    // The second is added before the split into minutes and seconds, and rounding to thousandths
    // carries over: 58.9996 + 1 = 59.9996 rounds to 60.000 and reads 01:00.000, not 00:60.000.
    // Minutes are not capped at 59 or at two digits, so 6000 + 1 reads 100:01.000.
    for (const Case& c :
         {Case{64.25f, "YOUR TIME 01:05.250"}, Case{19.747f, "YOUR TIME 00:20.747"}, Case{0, "YOUR TIME 00:01.000"},
          Case{58.9996f, "YOUR TIME 01:00.000"}, Case{6000, "YOUR TIME 100:01.000"}}) {
        panel->DisplayTime(c.run);
        EXPECT_EQ(level.TextOf("LevelComplete/Card/Time"), c.shown) << c.run;
    }
}

/// The bonus rows and the total as the panel shows them.
struct Rows {
    // The total comes from its own label and is not computed from the other four, so comparing it
    // with Sum() really checks the panel.
    int stars, stunt, lucky, key, total;
    int Sum() const { return stars + stunt + lucky + key; }
};

Rows ReadRows(const LevelPanels& level) {
    // std::stoi throws on text that does not begin with a number, so these labels must hold digits
    // whenever the rows are read, including before the count has started.
    auto number = [&](const char* name) { return std::stoi(level.TextOf(std::string("LevelComplete/Card/") + name)); };
    return {number("StarBonus"), number("StuntBonus"), number("LuckyBonus"), number("KeyBonus"), number("Total")};
}

/// The whole reward the count runs to, once the bonuses are drawn at 1.5 s.
int Target(const LevelPanels& level) {
    // The panel must be open, because the result of Find is used directly. Before the bonuses are
    // drawn the value is 0.
    return level.game.world.Find("LevelComplete/Card/Total")->GetComponent<ScoreCount>()->targetScore;
}

// The test reads the labels after each single frame for six seconds. With 2 stars the reward lies
// between 200 + 500 + 100 + 100 = 900 and 200 + 999 + 600 + 100 = 1899. At 900 a second from the 2
// s mark, even the largest ends after about 4.1 s, well inside the window.
TEST(LevelCompletePanel, RowsFillInTurnAndAddUpToTheTotalAtEveryMomentOfTheCount) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 2, 0);
    level.shell()->InstantiateUI_LevelComplete();
    const double opened = level.game.world.time.unscaledTime;
    int samples = 0, partial = 0;
    const ScoreCount* count = nullptr;
    while (level.game.world.time.unscaledTime < opened + 6) {
        level.game.RunFrames(1);
        const Rows r = ReadRows(level);
        // A total of 450, for example, must show as 200 for stars, 250 for stunts and 0 in the two
        // rows below. An ASSERT stops at the first bad frame, where an EXPECT would repeat the
        // failure for hundreds of frames.
        ASSERT_EQ(r.Sum(), r.total) << "at " << level.game.world.time.unscaledTime - opened << " s";
        // A row starts only once the rows above it are full.
        if (r.stunt > 0) {
            EXPECT_EQ(r.stars, 200);
        }
        if (r.lucky > 0) {
            // The stunt bonus is drawn at random, so while the count runs only its minimum of 500
            // can be required of a full row. The lucky row is held to its minimum of 100 in the
            // same way.
            EXPECT_GE(r.stunt, 500);
        }
        if (r.key > 0) {
            EXPECT_GE(r.lucky, 100);
        }
        ++samples;
        // Only frames strictly between zero and the target count as partial. A total that jumped
        // straight to its end value would pass the sum check but leave this counter at 0.
        if (r.total > 0 && r.total < Target(level)) ++partial;
        count = level.game.world.Find("LevelComplete/Card/Total")->GetComponent<ScoreCount>();
    }
    EXPECT_GT(partial, 30) << "the count is seen on its way";
    ASSERT_FALSE(count->counting());
    const Rows end = ReadRows(level);
    EXPECT_EQ(end.stars, 200);
    EXPECT_GE(end.stunt, 500);
    EXPECT_LE(end.stunt, 999);
    EXPECT_NE(std::find(drawnRewards.begin(), drawnRewards.end(), end.lucky), drawnRewards.end()) << end.lucky;
    EXPECT_EQ(end.key, 100);
    EXPECT_EQ(end.total, Target(level));
    // More than 300 samples in six seconds means over 50 frames a second, so the checks inside the
    // loop cannot have been skipped or run just a few times.
    EXPECT_GT(samples, 300);
}

// The test follows one panel along its timeline: nothing drawn at 1.4 s, a target at 1.6 s, ticks
// by 3.6 s and the full total at 8.6 s. Then Next pays, the next level loads and the saved record
// is read back.
TEST(LevelCompletePanel, TotalCountsUpAfterTheBonusesAndNextPaysItAndLoadsTheNextLevel) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 2, 0);
    level.data().GoldCoins(1000);
    Preferences::SetFloat("time", 20);
    const double opened = level.game.world.time.time;
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunUntil(level.game.world.time.unscaledTime + 1.4);
    EXPECT_EQ(Target(level), 0) << "the bonuses are drawn at 1.5 s";
    level.game.RunUntil(level.game.world.time.unscaledTime + 0.2);
    const int total = Target(level);
    // The least reward for two stars: 200 for the stars, 500 for stunts, 100 for the lucky draw
    // and 100 for the key.
    EXPECT_GE(total, 200 + 500 + 100 + 100);
    // The event name counts levels from 1, so level index 4 is logged as level5.
    const auto events = test::ReadAnalyticsEvents(level.game.data.path());
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const auto& e) { return e.name == "ramp_mode_level5_completed"; }));

    // Coin ticks start at 3 s.
    NullAudioBackend* audio = Audio::Recorder();
    ASSERT_NE(audio, nullptr);
    // Opening the panel may already have recorded sounds, so only growth from this point shows
    // that the count ticks.
    const size_t before = audio->events.size();
    level.game.RunUntil(level.game.world.time.unscaledTime + 2.0);
    EXPECT_GT(audio->events.size(), before);
    ASSERT_NE(level.game.world.Find("LevelComplete"), nullptr) << level.game.world.activeSceneIndex();

    level.game.RunUntil(level.game.world.time.unscaledTime + 5);
    // This clock follows the time scale, unlike the unscaled one that drives the waits. Its
    // advance shows that the open panel does not stop the game.
    EXPECT_GT(level.game.world.time.time - opened, 7);
    EXPECT_EQ(level.TextOf("LevelComplete/Card/Total"), std::to_string(total));

    Button* next = level.game.world.Find("LevelComplete/Card/Buttons3/Next")->GetComponent<Button>();
    // Both clicks come before the next frame, while the panel and its button still exist. Only the
    // first may pay, or the balance would be 1000 plus twice the total.
    next->Click();
    next->Click(); // a second press in the same frame pays nothing
    EXPECT_EQ(level.data().GoldCoins(), 1000 + total);
    EXPECT_EQ(level.data().lastSelectedLevel_Mode1, 5);
    level.game.RunFrames(2);
    EXPECT_EQ(level.game.world.Find("LevelComplete"), nullptr);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0) << "the loading panel silences the game";
    // The load has to finish before the record is read, since the save is written at its end.
    level.FinishSceneLoad();
    EXPECT_EQ(level.game.world.activeSceneIndex(), 2);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    // The save written at the end of the load holds everything the panel did.
    const auto saved = level.game.SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->goldCoins, 1000 + total);
    EXPECT_TRUE(saved->completedLevels_Mode1[4]);
    EXPECT_TRUE(saved->unlockedLevels_Mode1[5]);
    EXPECT_FLOAT_EQ(saved->times_Mode1[4], 20);
    EXPECT_EQ(saved->totalStar, 12);
    EXPECT_EQ(saved->lastSelectedLevel_Mode1, 5);
}

TEST(LevelCompletePanel, LeavingEarlyPaysOnlyTheNumberReached) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 3, 0);
    level.data().GoldCoins(0);
    level.shell()->InstantiateUI_LevelComplete();
    // The count starts at 2 s and runs 900 a second: about 450 shown at 2.5 s.
    level.game.RunUntil(level.game.world.time.unscaledTime + 2.5);
    const int shown = std::stoi(level.TextOf("LevelComplete/Card/Total"));
    // At about 450 the star row is full with 300 and the stunt row is on its way. The upper bound
    // is 300 plus the smallest stunt bonus, and the whole reward is at least 1000, so the count
    // cannot be over yet.
    EXPECT_GT(shown, 300);
    EXPECT_LT(shown, 300 + 500);
    EXPECT_EQ(ReadRows(level).Sum(), shown);
    level.Press("LevelComplete/Card/Buttons3/Restart");
    // The payment equals the number on the label, not the target the count was heading for.
    EXPECT_EQ(level.data().GoldCoins(), shown);
    EXPECT_EQ(level.data().lastSelectedLevel_Mode1, 4);
    level.FinishSceneLoad();
    EXPECT_EQ(level.game.world.activeSceneIndex(), 2);
}

// The three press times cover a finished count, a running one and one without a target yet. In
// each the coins are paid at the press, so the later way out must add nothing, whichever button is
// used.
TEST(LevelCompletePanel, DoubledRewardPaysTwiceTheWholeRewardOnceWhenTakenAndLeavingPaysNothingMore) {
    struct Case {
        const char* what;
        double pressAt; // seconds after the panel opened
        const char* wayOut;
        int scene;
    };
    const Case cases[] = {
        {"after the count, then Home", 8, "Home", 1},
        {"half way through the count, then Next", 2.5, "Next", 2},
        {"before the bonuses are drawn, then Restart", 0.5, "Restart", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPanels level(0, 4);
        level.SetProgress(0, 4, 1, 0);
        level.data().GoldCoins(50);
        level.ads()->CanShowRewarded = true;
        level.shell()->InstantiateUI_LevelComplete();
        level.game.RunUntil(level.game.world.time.unscaledTime + c.pressAt);
        ASSERT_NE(level.game.world.Find("LevelComplete/Card/DoubleReward"), nullptr);

        level.Press("LevelComplete/Card/DoubleReward");
        const int doubled = Target(level);
        const Rows rows = ReadRows(level);
        // One star gives at least 100 + 500 + 100 + 100 = 800, which doubles to 1600. Each row is
        // doubled by itself, so the sum still matches the total and half the lucky row is again
        // one of the drawn values.
        EXPECT_EQ(doubled % 2, 0);
        EXPECT_EQ(rows.total, doubled);
        EXPECT_EQ(rows.Sum(), doubled) << "the rows show their doubled values";
        EXPECT_EQ(rows.stars, 200);
        EXPECT_EQ(rows.key, 200);
        EXPECT_GE(rows.stunt, 1000);
        EXPECT_NE(std::find(drawnRewards.begin(), drawnRewards.end(), rows.lucky / 2), drawnRewards.end());
        EXPECT_EQ(level.data().GoldCoins(), 50 + doubled) << "paid as the break starts";
        EXPECT_EQ(level.game.world.Find("LevelComplete/Card/DoubleReward"), nullptr);
        // For the press at 0.5 s this wait passes the usual moments for the draw and for the start
        // of the count. Neither may replace the doubled reward.
        level.game.RunUntil(level.game.world.time.unscaledTime + 6);
        EXPECT_EQ(level.TextOf("LevelComplete/Card/Total"), std::to_string(doubled)) << "the count does not go on";

        level.Press(std::string("LevelComplete/Card/Buttons3/") + c.wayOut);
        EXPECT_EQ(level.data().GoldCoins(), 50 + doubled) << "leaving pays nothing more";
        level.FinishSceneLoad();
        EXPECT_EQ(level.game.world.activeSceneIndex(), c.scene);
        const auto saved = level.game.SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->goldCoins, 50 + doubled);
    }
}

// The coins must already be in the record when the break starts, because quitting then leaves no
// later moment to pay them. The save written on quit is what gets checked.
TEST(LevelCompletePanel, QuittingTheGameDuringTheDoubledRewardsBreakKeepsTheCoins) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 1, 0);
    level.data().GoldCoins(50);
    // The other doubling test sets the availability flag by hand. Here the game runs until the
    // provider has a break of its own, so that a real one is showing when the game quits.
    level.game.RunUntil(level.game.world.time.unscaledTime + 3);
    ASSERT_TRUE(level.ads()->CanShowRewarded) << "the provider has a break ready";
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunUntil(level.game.world.time.unscaledTime + 3);
    level.Press("LevelComplete/Card/DoubleReward");
    ASSERT_TRUE(level.ads()->provider()->breakShowing());
    const int doubled = Target(level);
    level.game.world.SendApplicationQuit();
    const auto saved = level.game.SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->goldCoins, 50 + doubled);
}

// Signed overflow is undefined in C++ and in practice often gives a negative number, so the sums
// must be capped before they are stored. Here top - 5 stars plus top stars, and top - 10 coins
// plus the reward, must both end at top.
TEST(LevelCompletePanel, CoinsStarsAndRewardsAtTheTopOfTheRangeStayThere) {
    constexpr int top = std::numeric_limits<int>::max();
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, top, 0); // a save whose star values were tampered with
    level.data().totalStar = top - 5;
    level.data().GoldCoins(top - 10);
    level.ads()->CanShowRewarded = true;
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunUntil(level.game.world.time.unscaledTime + 3);

    EXPECT_EQ(level.data().totalStar, top);
    EXPECT_EQ(Target(level), top);
    level.Press("LevelComplete/Card/DoubleReward");
    EXPECT_EQ(level.data().GoldCoins(), top);
    // The star bonus alone uses up the capped total, so nothing is left for the rows below it.
    EXPECT_EQ(level.TextOf("LevelComplete/Card/StarBonus"), std::to_string(top));
    EXPECT_EQ(level.TextOf("LevelComplete/Card/StuntBonus"), "0") << "the rows still add up to the total";
    level.Press("LevelComplete/Card/Buttons3/Home");
    EXPECT_EQ(level.data().GoldCoins(), top) << "the balance never wraps to a negative number";
}

TEST(LevelCompletePanel, DoubledRewardWithoutAVideoOnlyShowsTheMessage) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 1, 0);
    level.data().GoldCoins(50);
    level.ads()->CanShowRewarded = false;
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunUntil(level.game.world.time.unscaledTime + 8);
    const std::string shown = level.TextOf("LevelComplete/Card/Total");
    // The flag is cleared a second time because the provider can make a break available during the
    // eight seconds above.
    level.ads()->CanShowRewarded = false;
    // Calling the handler directly keeps the test independent of whether the button is on the
    // card.
    level.game.world.Find("LevelComplete")->GetComponent<LevelCompleteListner>()->OnPress_2xVideoReward();
    level.game.RunFrames(1);
    EXPECT_EQ(level.TextOf("Message/Card/Message"), "SORRY");
    EXPECT_EQ(level.TextOf("Message/Card/Heading"), "Ads not available yet");
    // The count has long finished by now, yet the coins are still 50, because the reward is paid
    // on leaving and the refused doubling pays nothing.
    EXPECT_EQ(level.data().GoldCoins(), 50);
    EXPECT_EQ(level.TextOf("LevelComplete/Card/Total"), shown);
}

// The first panel starts the trial: vehicle 22 is unlocked and selected and TryCar is set to 1.
// Opening the panel for a second completion must undo all three and bring back vehicle 5, the one
// selected before the trial.
TEST(LevelCompletePanel, TheNextCompletionEndsAVehicleTrial) {
    LevelPanels level(0, 4);
    level.SetProgress(0, 4, 1, 0);
    level.data().lastSelectedVehicle = 5;
    auto* panel = [&] {
        level.shell()->InstantiateUI_LevelComplete();
        level.game.RunFrames(1);
        return level.game.world.Find("LevelComplete")->GetComponent<LevelCompleteListner>();
    }();
    panel->CarRecieved_OnRewardedVideo();
    EXPECT_TRUE(level.data().unlockedVehicles[22]);
    EXPECT_EQ(level.data().lastSelectedVehicle, 22);
    EXPECT_EQ(Preferences::GetInt("TryCar"), 1);
    EXPECT_TRUE(level.shell()->directShowVehicleSelectionOnMenu);
    EXPECT_EQ(level.data().lastSelectedLevel_Mode1, 5);
    level.game.RunFrames(2);
    EXPECT_EQ(level.game.world.Find("LevelComplete"), nullptr);

    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunFrames(2);
    EXPECT_FALSE(level.data().unlockedVehicles[22]);
    EXPECT_EQ(level.data().lastSelectedVehicle, 5);
    EXPECT_EQ(Preferences::GetInt("TryCar"), 0);
}

TEST(RateUsPanel, HighRatingClosesAtOnceLowRatingAfterADelayAndEitherOpensTheLevelCompletePanelOnce) {
    struct Case {
        // 0 means that Rate is pressed without choosing a star, which counts as a low rating.
        int stars;
        double closesAfter;
    };
    for (const Case c : {Case{5, 0.0}, Case{3, 0.9}, Case{0, 0.9}}) {
        SCOPED_TRACE(c.stars);
        LevelPanels level(0, 1);
        level.SetProgress(0, 1, 1, 0);
        // The handler accepts the address without opening a browser, and Application still
        // remembers it for the check below. It is shared state, so it is reset at the end of each
        // case.
        Application::SetOpenURLHandler([](std::string_view) { return true; });
        level.shell()->InstantiateUI_RateUs();
        level.game.RunFrames(1);
        if (c.stars > 0) level.Press("RateUs/Card/Stars/Star" + std::to_string(c.stars));
        level.Press("RateUs/Card/Rate");
        EXPECT_TRUE(level.data().appRated);
        EXPECT_EQ(Application::lastOpenedURL(), level.shell()->Get_RateUsLink());
        level.game.RunFrames(1);
        if (c.closesAfter > 0) {
            EXPECT_NE(level.game.world.Find("RateUs"), nullptr);
            EXPECT_EQ(level.game.world.Find("LevelComplete"), nullptr);
            // This stops a tenth of a second short of the delay, while the close is still pending.
            // The 0.5 s after pressing Close then runs past the 0.9 s mark.
            level.game.RunUntil(level.game.world.time.unscaledTime + c.closesAfter - 0.1);
            EXPECT_EQ(level.game.world.Find("LevelComplete"), nullptr);
            // Pressing Close meanwhile closes the prompt; the pending close then does nothing.
            level.Press("RateUs/Card/Close");
            level.game.RunUntil(level.game.world.time.unscaledTime + 0.5);
        }
        EXPECT_EQ(level.game.world.Find("RateUs"), nullptr);
        // Both the Close button and the delayed close could open the panel, so exactly one must
        // exist, not merely at least one.
        EXPECT_EQ(level.game.world.FindObjectsOfType<LevelCompleteListner>().size(), 1u);
        Application::SetOpenURLHandler(nullptr);
    }
}

} // namespace
} // namespace vq
