// The panels that end or interrupt a run, through their real assets: the level-fail panel's
// skip, the revive ring, buying time, and pause.

#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "game/levelplay/LevelFailListner.h"
#include "game/levelplay/PauseListner.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/menus/MainMenuListner.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/LevelPanels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq {
namespace {

using test::LevelPanels;

// The log file is read again on each call, so the answer covers what has been written up to that
// moment. A test must therefore let the game reach the event before it asks.
bool Logged(LevelPanels& level, const std::string& name) {
    const auto events = test::ReadAnalyticsEvents(level.game.data.path());
    return std::any_of(events.begin(), events.end(), [&](const test::LoggedEvent& e) { return e.name == name; });
}

// Skipping selects the next level in each case, but unlocks one only if the skipped level was the
// frontier. After the last level of mode 1 there is no next level in that mode, so the selection
// moves to level 0 of mode 2.
TEST(LevelFailPanel, SkipMovesOnAndUnlocksOnlyFromTheFrontier) {
    struct Case {
        const char* what;
        int level, frontier;
        int modeAfter, levelAfter;
        bool unlocksNext, skipEvent;
    };
    const Case cases[] = {
        {"an older level", 2, 6, 0, 3, false, false},
        {"the frontier level", 6, 6, 0, 7, true, true},
        {"the last level of mode 1", 19, 19, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPanels level(0, c.level);
        level.SetProgress(0, c.frontier, 1, 0);
        // This flag is static and outlives a level. Setting it first makes the later check for
        // false show that the skip cleared it.
        StartAnimationHandler::skipped = true;
        level.shell()->InstantiateUI_LevelFail();
        level.game.RunFrames(2);
        EXPECT_TRUE(Logged(level, "ramp_mode_level" + std::to_string(c.level + 1) + "_fail"));
        // Availability is forced just before the press, since the frames run above could have
        // changed it.
        level.ads()->CanShowRewarded = true;
        level.Press("LevelFail/Card/Skip");
        const AllData& data = level.data();
        EXPECT_EQ(data.lastSelectedGameMode, c.modeAfter);
        EXPECT_EQ(c.modeAfter == 0 ? data.lastSelectedLevel_Mode1 : data.lastSelectedLevel_Mode2, c.levelAfter);
        // Everything past the frontier is checked, not just the next level. With frontier 6, entry
        // 7 opens only in the frontier case and 8 to 19 stay locked in both; with frontier 19 the
        // loop has nothing to visit.
        for (int i = c.frontier + 1; i < 20; ++i)
            EXPECT_EQ(data.unlockedLevels_Mode1[static_cast<size_t>(i)], c.unlocksNext && i == c.frontier + 1) << i;
        EXPECT_EQ(level.shell()->directShowVehicleSelectionOnMenu, c.skipEvent);
        EXPECT_FALSE(StartAnimationHandler::skipped);
        level.game.RunFrames(2);
        EXPECT_EQ(Logged(level, "level_skip_button"), c.skipEvent);
        EXPECT_EQ(level.game.world.Find("LevelFail"), nullptr);
        level.FinishSceneLoad();
        EXPECT_EQ(level.game.world.activeSceneIndex(), 2);
    }
}

// Level 6 is the frontier, so a skip that went through would select and unlock level 7. Without a
// video both must stay as they were, and the panel remains open for another choice.
TEST(LevelFailPanel, SkipWithoutAVideoOnlyShowsTheMessage) {
    LevelPanels level(0, 6);
    level.SetProgress(0, 6, 1, 0);
    level.shell()->InstantiateUI_LevelFail();
    level.game.RunFrames(2);
    level.ads()->CanShowRewarded = false;
    level.Press("LevelFail/Card/Skip");
    level.game.RunFrames(1);
    EXPECT_EQ(level.TextOf("Message/Card/Message"), "SORRY");
    EXPECT_EQ(level.TextOf("Message/Card/Heading"), "Ad not available yet ");
    EXPECT_EQ(level.data().lastSelectedLevel_Mode1, 6);
    EXPECT_FALSE(level.data().unlockedLevels_Mode1[7]);
    EXPECT_NE(level.game.world.Find("LevelFail"), nullptr);
}

TEST(LevelFailPanel, HomeAndRestartClearTheSkipFlagAndChangeScene) {
    for (const char* button : {"Home", "Restart"}) {
        SCOPED_TRACE(button);
        LevelPanels level(0, 3);
        StartAnimationHandler::skipped = true;
        MainMenuListner::backtoMenu = false;
        // An odd time scale stands in for a run that ended in slow motion. Opening the panel has
        // to bring it back to 1 before any button is pressed.
        level.game.world.time.timeScale = 0.75f;
        level.shell()->InstantiateUI_LevelFail();
        level.game.RunFrames(1);
        EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 1);
        level.Press(std::string("LevelFail/Card/") + button);
        EXPECT_FALSE(StartAnimationHandler::skipped);
        const bool home = std::string(button) == "Home";
        EXPECT_EQ(MainMenuListner::backtoMenu, home);
        level.FinishSceneLoad();
        EXPECT_EQ(level.game.world.activeSceneIndex(), home ? 1 : 2);
        EXPECT_EQ(level.data().lastSelectedLevel_Mode1, 3);
    }
}

// The first pass has no checkpoint. The second has one but has already used its revive, so either
// condition alone must send the player to the fail panel.
TEST(RevivePanel, GivesUpAtOnceWithoutACheckpointOrAfterARevive) {
    for (bool revived : {false, true}) {
        LevelPanels level;
        if (revived) {
            level.SetCheckpoint();
            level.controller->isRevived = true;
        }
        level.shell()->InstantiateUI_Revive();
        level.game.RunFrames(1);
        EXPECT_EQ(level.game.world.Find("Revive"), nullptr) << revived;
        EXPECT_NE(level.game.world.Find("LevelFail"), nullptr) << revived;
    }
}

// The ring loses about a thousandth per frame and ignores the time scale. After 501 frames it is
// near one half, after 991 the panel is still open, and after 1011 it has given way to exactly one
// fail panel.
TEST(RevivePanel, RingDrainsByFramesEvenWhilePausedThenOpensTheFailPanel) {
    LevelPanels level;
    level.SetCheckpoint();
    level.shell()->InstantiateUI_Revive();
    level.game.RunFrames(1);
    ASSERT_NE(level.game.world.Find("Revive"), nullptr);
    EXPECT_EQ(level.TextOf("Revive/Card/Coins/Price"), "0");
    level.game.world.time.timeScale = 0;
    level.game.RunFrames(500);
    const Image* ring = level.game.world.Find("Revive/Card/Ring/Fill")->GetComponent<Image>();
    // The tolerance of 0.011 allows for a difference of about eleven frames' worth of drain.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.011f);
    level.game.RunFrames(490);
    EXPECT_NE(level.game.world.Find("Revive"), nullptr);
    level.game.RunFrames(20);
    EXPECT_EQ(level.game.world.Find("Revive"), nullptr);
    EXPECT_EQ(level.game.world.FindObjectsOfType<LevelFailListner>().size(), 1u);
}

TEST(RevivePanel, CoinReviveCostsNothingAndClosesWithoutFailing) {
    LevelPanels level;
    level.SetCheckpoint();
    // A balance of 40 that stays at 40 matches the price of 0 shown on the panel. Closing by this
    // button must not open the fail panel, as letting the ring run out does.
    level.data().GoldCoins(40);
    level.shell()->InstantiateUI_Revive();
    level.game.RunFrames(1);
    level.Press("Revive/Card/Coins");
    level.game.RunFrames(1);
    EXPECT_EQ(level.data().GoldCoins(), 40);
    EXPECT_EQ(level.game.world.Find("Revive"), nullptr);
    EXPECT_EQ(level.game.world.Find("LevelFail"), nullptr);
}

TEST(OutOfTimePanel, ThirtySecondsCostAHundredCoinsAndTooFewCoinsOnlyShowTheMessage) {
    // The values lie just below the price, exactly on it and well above it. 100 coins must be
    // enough and leave 0.
    for (int coins : {99, 100, 250}) {
        SCOPED_TRACE(coins);
        LevelPanels level;
        level.data().GoldCoins(coins);
        level.shell()->InstantiateUI_OutOfTime();
        level.game.RunFrames(1);
        EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 0);
        EXPECT_NE(level.game.world.Find("OutOfTime/Card/Video"), nullptr);
        level.Press("OutOfTime/Card/Coins");
        level.game.RunFrames(1);
        if (coins < 100) {
            EXPECT_EQ(level.TextOf("Message/Card/Message"), "Insufficient coins.");
            EXPECT_EQ(level.TextOf("Message/Card/Heading"), "Message");
            EXPECT_EQ(level.data().GoldCoins(), coins);
            EXPECT_NE(level.game.world.Find("OutOfTime"), nullptr);
            // After a refused purchase time stays stopped, because the panel is still open and the
            // player has yet to choose.
            EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 0);
        } else {
            EXPECT_EQ(level.data().GoldCoins(), coins - 100);
            EXPECT_EQ(level.game.world.Find("OutOfTime"), nullptr);
            EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 1);
        }
    }
}

// The time scale is 0 when Restart is pressed, so a load that waited on game time would never
// finish.
TEST(OutOfTimePanel, RestartReloadsTheLevelThoughTheGameStoodStill) {
    LevelPanels level;
    level.shell()->InstantiateUI_OutOfTime();
    level.game.RunFrames(1);
    level.Press("OutOfTime/Card/Restart");
    level.FinishSceneLoad();
    EXPECT_EQ(level.game.world.activeSceneIndex(), 2);
}

TEST(PausePanel, PauseStopsTimeAndSoundAndResumeRestoresThem) {
    LevelPanels level;
    level.shell()->InstantiateUI_Pause();
    level.game.RunFrames(1);
    EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(level.game.world.Find("Pause")->GetComponent<PauseListner>()->soundsSources.empty());
    // Frames go on while the game is paused, but 120 of them must not move the scaled clock at
    // all, hence the exact comparison.
    const double gameTime = level.game.world.time.time;
    level.game.RunFrames(120);
    EXPECT_DOUBLE_EQ(level.game.world.time.time, gameTime);

    level.Press("Pause/Card/Resume");
    level.game.RunFrames(2);
    EXPECT_EQ(level.game.world.Find("Pause"), nullptr);
    EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_GT(level.game.world.time.time, gameTime);
    // Resuming must also bring the count of open panels back to zero, not just remove the panel
    // object.
    EXPECT_EQ(level.OpenPanels(), 0u);
}

// Unlike the buttons of the fail panel, both ways out of pause leave the skip flag set. They
// differ in the HUD, the menu flag and the scene they load.
TEST(PausePanel, RestartHidesTheHudAndKeepsTheSkipFlagHomeGoesToTheMenu) {
    for (const char* button : {"Restart", "Home"}) {
        SCOPED_TRACE(button);
        LevelPanels level;
        StartAnimationHandler::skipped = true;
        MainMenuListner::backtoMenu = false;
        level.shell()->InstantiateUI_Pause();
        level.game.RunFrames(1);
        level.Press(std::string("Pause/Card/") + button);
        const bool restart = std::string(button) == "Restart";
        // The HUD is checked before the load finishes, while the level it belongs to is still
        // there.
        EXPECT_EQ(level.hud->gameObject()->activeSelf(), !restart);
        EXPECT_TRUE(StartAnimationHandler::skipped);
        EXPECT_EQ(MainMenuListner::backtoMenu, !restart);
        level.FinishSceneLoad();
        EXPECT_EQ(level.game.world.activeSceneIndex(), restart ? 2 : 1);
        // Pausing set the volume to 0, and neither button passes through Resume, so the sound has
        // to be back by the end of the load.
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    }
}

} // namespace
} // namespace vq
