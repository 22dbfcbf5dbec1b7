// Which level and vehicle a level start takes from the catalogue: a slot whose file is broken or
// missing is an error for that slot, and never plays the file after it.

#include "engine/platform/Console.h"
#include "game/core/Constants.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/LevelContent.h"
#include "game/levelplay/LevelHandler.h"
#include "tests/support/GameHarness.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vq {
namespace {

/// A copy of the shipped content with one file spoilt.
class SpoiltContent {
public:
    explicit SpoiltContent(const std::string& file) {
        std::filesystem::copy(VELQUOR_DEFAULT_ASSET_DIR, folder.path(), std::filesystem::copy_options::recursive);
        if (!file.empty()) folder.Write(file, R"({"kind": "prefab", "root": {"name": )"); // cut off mid-file
    }
    const std::filesystem::path& path() const { return folder.path(); }

private:
    test::TempDir folder;
};

TEST(LevelContent, ABrokenSlotStartsNothingInsteadOfTheNextLevelOrVehicle) {
    struct Case {
        const char* spoilt;
        int level; // of mode 0
        int vehicle;
        const char* notPlayed; // the object the next slot would have made
        bool levelSpawns;
    };
    const Case cases[] = {
        {"Prefabs/Levels/Mode_1/Level_02.json", 1, 0, "Level_03", false},
        {"Prefabs/Vehicles/01- Sedan.json", 0, 0, "02- Hatchback", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoilt);
        SpoiltContent content(c.spoilt);
        test::GameHarness game(content.path());
        ConsoleCapture console;
        game.Launch();
        game.RunFrames(1);
        AllData& data = ToolsManager::DB()->allData;
        data.lastSelectedGameMode = 0;
        data.lastSelectedLevel_Mode1 = c.level;
        data.lastSelectedVehicle = c.vehicle;
        ASSERT_TRUE(game.world.LoadSceneNow(Constants::sceneIndex_GameMode1));
        game.RunUntil(game.world.time.unscaledTime + 8);

        EXPECT_EQ(game.world.Find(c.notPlayed), nullptr);
        EXPECT_EQ(game.world.FindObjectOfType<LevelHandler>() != nullptr, c.levelSpawns);
        GameplayController* gc = ToolsManager::gameplayController.Get();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->spawnedVehicle.Get(), nullptr);
        const std::string asset = std::string(c.spoilt).substr(0, std::string(c.spoilt).size() - 5);
        EXPECT_TRUE(console.Contains("(\"" + asset + "\") did not load")) << "the level start names the file";
    }
}

TEST(LevelContent, ABrokenLevelRecordIsNotTakenFromTheNextLevel) {
    SpoiltContent content("Scriptable/Levels/Mode_1/Level_02.json");
    test::GameHarness game(content.path());
    ConsoleCapture console;
    AllData data;
    data.lastSelectedGameMode = 0;
    std::string why;
    data.lastSelectedLevel_Mode1 = 1;
    EXPECT_EQ(LoadCurrentLevelRecord(game.assets, data, &why), nullptr);
    EXPECT_EQ(why, "level 1 of Scriptable/Levels/Mode_1/ (\"Scriptable/Levels/Mode_1/Level_02\") did not load");
    data.lastSelectedLevel_Mode1 = 2;
    const Level* third = LoadCurrentLevelRecord(game.assets, data, &why);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->time, 55);

    // A slot past the folder's end is reported as missing, for records, scenery and vehicles alike.
    data.lastSelectedLevel_Mode1 = 20;
    EXPECT_EQ(LoadCurrentLevelScenery(game.assets, data, &why), nullptr);
    EXPECT_EQ(why, "there is no level 20 in Prefabs/Levels/Mode_1/ (it holds 20)");
    data.lastSelectedVehicle = 28;
    EXPECT_EQ(LoadSelectedVehicle(game.assets, data, &why), nullptr);
    EXPECT_EQ(why, "there is no vehicle 28 in Prefabs/Vehicles/ (it holds 28)");
}

} // namespace
} // namespace vq
