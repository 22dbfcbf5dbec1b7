// The record's mode-dispatching operations, as the level, garage and reward screens use them.

#include "engine/platform/Console.h"
#include "game/core/AllData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

// Checks how the record chooses between its two sets of level arrays, and what it answers at the
// edges. Mode numbers run one behind the field names: 0 uses the _Mode1 fields, 1 the _Mode2
// fields, and 2 has neither. Tests take a new record from here, set the mode and selected levels
// by hand, then call the operations, with ConsoleCapture counting messages where they matter.
// Lengths, stars and rewards differ between the modes, so an answer from the wrong array shows.
AllData Fresh() {
    AllData d;
    d.unlockedLevels_Mode1.assign(20, false);
    d.unlockedLevels_Mode1[0] = true;
    d.unlockedLevels_Mode2.assign(10, false);
    d.unlockedLevels_Mode2[0] = true;
    d.levelsStars_Mode1.assign(20, 1);
    d.levelsStars_Mode2.assign(10, 3);
    d.rewards_Mode1.assign(20, 2);
    d.rewards_Mode2.assign(10, 5);
    d.times_Mode1.assign(20, 0);
    d.times_Mode2.assign(10, 0);
    d.unlockedVehicles.assign(28, false);
    d.unlockedVehicles[0] = true;
    return d;
}

TEST(AllData, LevelQueriesDispatchOnTheCurrentMode) {
    struct Case {
        int mode, length, lastUnlocked, stars, reward;
    };
    // Mode 2 reads 0 for length, stars and reward, but 19 for the last unlocked level, a value
    // that does not come from the arrays, where only index 0 is open.
    for (const Case c : {Case{0, 20, 0, 1, 2}, Case{1, 10, 0, 3, 5}, Case{2, 0, 19, 0, 0}}) {
        SCOPED_TRACE(c.mode);
        AllData d = Fresh();
        d.lastSelectedGameMode = c.mode;
        d.lastSelectedLevel_Mode1 = 4;
        d.lastSelectedLevel_Mode2 = 7;
        EXPECT_EQ(d.Get_LengthOfLevelsOfCurrentGameMode(), c.length);
        EXPECT_EQ(d.Get_Last_UnlockedLevelofCurrentGameMode(), c.lastUnlocked);
        EXPECT_EQ(d.Get_LevelStarsOfCurrentGameMode(2), c.stars);
        EXPECT_EQ(d.Get_LevelRewardOfCurrentGameMode(2), c.reward);
        EXPECT_EQ(d.Get_Last_SelectedLevelOfCurrentGameMode(), c.mode == 0 ? 4 : c.mode == 1 ? 7 : 0);
        // The same scene index is expected in all three modes.
        EXPECT_EQ(d.Get_LastSelectedGameModeSceneIndex(), 2);
        d.Set_LevleTimeOfCurrentGameMode(3, 42.5f);
        // In mode 2 the time just set is dropped, so it reads back as 0.
        EXPECT_EQ(d.Get_LevelTimeOfCurrentGameMode(3), c.mode == 2 ? 0.0f : 42.5f);
        EXPECT_EQ(d.times_Mode1[3], c.mode == 0 ? 42.5f : 0.0f) << "only the current mode's time is kept";
        EXPECT_EQ(d.times_Mode2[3], c.mode == 1 ? 42.5f : 0.0f);
        // Index 9 is valid in both arrays. In mode 2 neither selection changes, so 4 and 7 stay.
        d.Set_LastSelectedLevelOfCurrentGameMode(9);
        EXPECT_EQ(d.lastSelectedLevel_Mode1, c.mode == 0 ? 9 : 4);
        EXPECT_EQ(d.lastSelectedLevel_Mode2, c.mode == 1 ? 9 : 7);
    }
}

TEST(AllData, ModeThreeAsksForAModeFirst) {
    // Has to exist before the calls whose messages it counts.
    ConsoleCapture console;
    AllData d = Fresh();
    d.lastSelectedGameMode = 2;
    d.Get_LevelStarsOfCurrentGameMode(0);
    d.Set_LevleTimeOfCurrentGameMode(0, 1);
    // One message from the getter and one from the setter.
    EXPECT_EQ(console.Count("set mode first"), 2);
    // This call takes the mode as an argument, so the current mode plays no part. For mode 5,
    // which has no arrays, it answers false and the message names the level index.
    EXPECT_FALSE(d.Get_LevelUnlockStatusOfCurrentGameMode(5, 12));
    EXPECT_EQ(console.Count("index 12"), 1);
}

TEST(AllData, UnlockingWalksThePrefixAndStopsAtTheEnd) {
    AllData d = Fresh();
    d.lastSelectedGameMode = 1;
    // Level 0 is open from the start, so nine calls open levels 1 to 9, one at a time.
    for (int i = 1; i < 10; ++i) {
        d.Unlock_NextLevelOfCurrentGameMode();
        EXPECT_EQ(d.Get_Last_UnlockedLevelOfGameMode(1), i);
    }
    d.Unlock_NextLevelOfCurrentGameMode(); // all open: nothing changes, nothing breaks
    EXPECT_EQ(d.Get_Last_UnlockedLevelOfGameMode(1), 9);
    EXPECT_EQ(d.Get_Last_UnlockedLevelOfGameMode(0), 0) << "the other mode is untouched";
    // Despite the name, the first argument picks the mode: the next line asks about mode 0 while
    // mode 1 is current.
    EXPECT_TRUE(d.Get_LevelUnlockStatusOfCurrentGameMode(1, 9));
    EXPECT_FALSE(d.Get_LevelUnlockStatusOfCurrentGameMode(0, 1));

    d.unlockedLevels_Mode1[0] = false;
    // With no level open the answer is -1, so a caller must check it before using it as an index.
    EXPECT_EQ(d.Get_Last_UnlockedLevelOfGameMode(0), -1);
}

TEST(AllData, ChangingTheLevelRollsOverToTheOtherMode) {
    struct Case {
        int mode, level1, level2, step;
        int wantMode, want1, want2;
    };
    // The lengths of 20 and 10 make 19 and 9 the last levels. Stepping past 19 in mode 0 moves to
    // mode 1 and sets its level to 0, replacing the 3. Stepping past 9 in mode 1 moves to mode 0,
    // which keeps its own level 5, and leaves the 9 alone. In mode 2 a step changes nothing.
    const std::vector<Case> cases = {
        {0, 5, 3, 1, 0, 6, 3}, {0, 19, 3, 1, 1, 19, 0}, {1, 5, 3, 1, 1, 5, 4},
        {1, 5, 9, 1, 0, 5, 9}, {2, 5, 3, 1, 2, 5, 3},
    };
    for (const Case& c : cases) {
        AllData d = Fresh();
        d.lastSelectedGameMode = c.mode;
        d.lastSelectedLevel_Mode1 = c.level1;
        d.lastSelectedLevel_Mode2 = c.level2;
        d.Change_LastSelectedLevelOfCurrentGameMode(c.step);
        EXPECT_EQ(d.lastSelectedGameMode, c.wantMode)
            << "case mode " << c.mode << " levels " << c.level1 << "/" << c.level2;
        EXPECT_EQ(d.lastSelectedLevel_Mode1, c.want1);
        EXPECT_EQ(d.lastSelectedLevel_Mode2, c.want2);
    }
}

TEST(AllData, LevelIndicesOutsideTheArraysReadAsNothing) {
    ConsoleCapture console;
    AllData d = Fresh();
    EXPECT_FALSE(d.Get_LevelUnlockStatusOfCurrentGameMode(0, 20));
    EXPECT_EQ(d.Get_LevelStarsOfCurrentGameMode(-1), 0);
    d.Set_LevleTimeOfCurrentGameMode(25, 3);
    // The whole array is compared, so a write to another index or a change of length would show
    // too.
    EXPECT_EQ(d.times_Mode1, std::vector<float>(20, 0.0f));
    EXPECT_EQ(console.Count("level index 20 is outside the record's arrays"), 1);
    EXPECT_EQ(console.Count("level index -1 is outside the record's arrays"), 1);
    EXPECT_EQ(console.Count("level index 25 is outside the record's arrays"), 1);
    // Level 10 is a RAMP level but past the last STUNT one.
    d.lastSelectedGameMode = 1;
    EXPECT_FALSE(d.Get_LevelUnlockStatusOfCurrentGameMode(1, 10));
    EXPECT_EQ(d.Get_LevelStarsOfCurrentGameMode(10), 0);
    EXPECT_EQ(d.Get_LevelRewardOfCurrentGameMode(10), 0);
    // Index 10 exists in the other mode's times, so both arrays are checked below for a stray
    // write.
    d.Set_LevleTimeOfCurrentGameMode(10, 3);
    EXPECT_EQ(d.Get_LevelTimeOfCurrentGameMode(10), 0.0f);
    EXPECT_EQ(d.times_Mode1, std::vector<float>(20, 0.0f));
    EXPECT_EQ(d.times_Mode2, std::vector<float>(10, 0.0f));
    // Five calls used index 10: unlock status, stars, reward, setting the time and reading it
    // back. Each reports once.
    EXPECT_EQ(console.Count("level index 10 is outside the record's arrays"), 5);
}

TEST(AllData, LockedVehicleLookup) {
    AllData d = Fresh();
    // Locked vehicles sit at 1, 3 and 4. The argument counts locked ones from 1, so 2 gives index
    // 3. A fourth does not exist, and zero or a negative count finds nothing: all give -1.
    d.unlockedVehicles = {true, false, true, false, false};
    EXPECT_EQ(d.GetLockedItemIndex(1), 1);
    EXPECT_EQ(d.GetLockedItemIndex(2), 3);
    EXPECT_EQ(d.GetLockedItemIndex(3), 4);
    EXPECT_EQ(d.GetLockedItemIndex(4), -1);
    EXPECT_EQ(d.GetLockedItemIndex(0), -1);
    EXPECT_EQ(d.GetLockedItemIndex(-2), -1);
    EXPECT_FALSE(d.AreAllCarsUnlocked());
    d.unlockedVehicles.assign(5, true);
    EXPECT_TRUE(d.AreAllCarsUnlocked());
    // An empty list has no locked vehicle, so it counts as all unlocked.
    d.unlockedVehicles.clear();
    EXPECT_TRUE(d.AreAllCarsUnlocked());
}

} // namespace
} // namespace vq
