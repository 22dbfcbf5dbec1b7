// A level and a vehicle that the save has locked, played from the command line as a trial.

#include "engine/platform/Console.h"
#include "game/core/Constants.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "tests/support/GameHarness.h"

#include <string>

namespace vq {
namespace {

TEST(Trial, SaveKeepsItsProgressAndTheSettingsUntilTheGameLeavesTheGameScene) {
    test::GameHarness game;
    ConsoleCapture console;
    std::string why;
    ASSERT_TRUE(game.PlayLevel(0, 1, 3, &why)) << why;
    DataBase& db = *ToolsManager::DB();
    EXPECT_TRUE(db.inTrial());
    EXPECT_TRUE(console.Contains("level 0:1 and vehicle 3 are locked in this save: playing a trial"));
    for (int i = 0; i < 30 && !ToolsManager::gameplayController; ++i) game.RunFrames(1);
    ASSERT_TRUE(ToolsManager::gameplayController);
    EXPECT_EQ(db.allData.lastSelectedLevel_Mode1, 1); // the run itself plays what was asked
    EXPECT_EQ(db.allData.lastSelectedVehicle, 3);

    // What the run earns, as the level-complete panel would pay it, and a setting changed.
    db.allData.GoldCoins(db.allData.goldCoins + 1000);
    db.allData.completedLevels_Mode1[1] = true;
    db.allData.times_Mode1[1] = 21.5f;
    db.allData.unlockedLevels_Mode1[1] = true;
    db.allData.musicVolume = 0.1f;
    auto expectSavedAsBefore = [&](const char* when) {
        const auto saved = game.SavedRecord();
        ASSERT_TRUE(saved) << when;
        EXPECT_EQ(saved->goldCoins, 500) << when;
        EXPECT_FALSE(saved->completedLevels_Mode1[1]) << when;
        EXPECT_FALSE(saved->unlockedLevels_Mode1[1]) << when;
        EXPECT_EQ(saved->times_Mode1[1], 0.0f) << when;
        EXPECT_EQ(saved->lastSelectedLevel_Mode1, 0) << when;
        EXPECT_EQ(saved->lastSelectedVehicle, 0) << when;
        EXPECT_FLOAT_EQ(saved->musicVolume, 0.1f) << when;
    };
    ASSERT_TRUE(db.Save_Binary_Format());
    expectSavedAsBefore("saved in the game scene");

    // Restart keeps the trial; Home ends it, and the live record takes the progress back.
    GameManager& gm = *ToolsManager::GameManager();
    gm.StartCoroutine(gm.CR_LoadScene(Constants::sceneIndex_GameMode1, false, 0));
    for (int i = 0; i < 30 && gm.async; ++i) game.RunFrames(1);
    EXPECT_TRUE(db.inTrial());
    gm.StartCoroutine(gm.CR_LoadScene(Constants::sceneIndex_Menu, false, 0));
    for (int i = 0; i < 30 && game.world.activeSceneIndex() != Constants::sceneIndex_Menu; ++i) game.RunFrames(1);
    game.RunFrames(2);
    EXPECT_FALSE(db.inTrial());
    expectSavedAsBefore("saved when the menu had loaded");
    EXPECT_EQ(db.allData.goldCoins, 500);
    EXPECT_EQ(db.allData.lastSelectedVehicle, 0);
    EXPECT_FALSE(db.allData.completedLevels_Mode1[1]);

    // From there on, progress is saved as always.
    db.allData.GoldCoins(650);
    ASSERT_TRUE(db.Save_Binary_Format());
    EXPECT_EQ(game.SavedRecord()->goldCoins, 650);
}

} // namespace
} // namespace vq
