// The save store: loading over the default record, adapting older files, keeping the default
// record when the file is bad, and never losing the old file to a failed write.

#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "game/core/DataBase.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace vq {
namespace {

using test::GameHarness;

DataBase* AddStore(GameHarness& game) { return game.world.CreateGameObject("Store")->AddComponent<DataBase>(); }

std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(DataBase, DefaultRecordFollowsTheContentPlan) {
    GameHarness game;
    const AllData& d = AddStore(game)->allData;
    EXPECT_TRUE(d.firstRun);
    EXPECT_EQ(d.goldCoins, 500);
    ASSERT_EQ(d.unlockedLevels_Mode1.size(), 20u);
    ASSERT_EQ(d.unlockedLevels_Mode2.size(), 10u);
    for (const auto* unlocked : {&d.unlockedLevels_Mode1, &d.unlockedLevels_Mode2}) {
        EXPECT_TRUE((*unlocked)[0]);
        EXPECT_EQ(std::count(unlocked->begin(), unlocked->end(), true), 1);
    }
    for (size_t mode = 0; mode < 2; ++mode) {
        const size_t n = mode == 0 ? 20 : 10;
        const auto& stars = mode == 0 ? d.levelsStars_Mode1 : d.levelsStars_Mode2;
        const auto& rewards = mode == 0 ? d.rewards_Mode1 : d.rewards_Mode2;
        ASSERT_EQ(stars.size(), n);
        ASSERT_EQ(rewards.size(), n);
        EXPECT_EQ((mode == 0 ? d.times_Mode1 : d.times_Mode2).size(), n);
        EXPECT_EQ((mode == 0 ? d.completedLevels_Mode1 : d.completedLevels_Mode2).size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_GE(stars[i], 1);
            EXPECT_LE(stars[i], 3);
            EXPECT_GE(rewards[i], 1);
            EXPECT_LE(rewards[i], 6);
            if (i > 0) {
                EXPECT_GE(rewards[i], rewards[i - 1]) << "rewards grow with the level";
            }
        }
    }
    ASSERT_EQ(d.unlockedVehicles.size(), 28u);
    EXPECT_TRUE(d.unlockedVehicles[0]);
    EXPECT_EQ(std::count(d.unlockedVehicles.begin(), d.unlockedVehicles.end(), true), 1);
    // Not content: the constructor's values.
    EXPECT_EQ(d.dynamicDailyRewardItemNumber1, -1);
    EXPECT_EQ(d.nextDailyRewardTime, DateTime{});
    EXPECT_GT(d.classicMode_unlockDateTime.ticks, DateTime::Now().AddDays(1).ticks);
}

TEST(DataBase, FirstLaunchWritesTheDefaultAndALaterOneReadsItBack) {
    GameHarness game;
    DataBase* first = AddStore(game);
    ASSERT_TRUE(std::filesystem::exists(game.SaveFile()));
    first->allData.goldCoins = 4321;
    first->allData.playerName.reset();
    first->allData.times_Mode2[9] = 61.25f;
    first->allData.nextDailyRewardTime = DateTime::FromBinary(int64_t{0x4000000000000000} | 638000000000000000);
    ASSERT_TRUE(first->Save_Binary_Format());

    DataBase* second = AddStore(game);
    EXPECT_EQ(second->allData, first->allData);
}

TEST(DataBase, OlderFileWithShorterArraysIsAdapted) {
    GameHarness game;
    AllData stored = AddStore(game)->allData;
    stored.goldCoins = 9000;
    stored.unlockedLevels_Mode1.assign(5, true);
    stored.levelsStars_Mode1.assign(5, 2);
    stored.rewards_Mode1.assign(5, 9);
    stored.times_Mode1 = {10, 20, 30, 40, 50};
    stored.unlockedVehicles = {true, true};
    stored.completedLevels_Mode2 = {true, true, true, true, true, true, true, true, true, true, true, true}; // longer
    game.WriteSave(stored);

    const AllData& live = AddStore(game)->allData;
    EXPECT_EQ(live.goldCoins, 9000);
    ASSERT_EQ(live.unlockedLevels_Mode1.size(), 20u);
    EXPECT_EQ(std::count(live.unlockedLevels_Mode1.begin(), live.unlockedLevels_Mode1.end(), true), 5)
        << "new levels arrive locked";
    EXPECT_EQ(live.levelsStars_Mode1[4], 2);
    EXPECT_EQ(live.levelsStars_Mode1[5], 0) << "new levels arrive with 0 stars, whatever the default says";
    EXPECT_EQ(live.rewards_Mode1[19], 0);
    EXPECT_EQ(live.times_Mode1[4], 50);
    ASSERT_EQ(live.unlockedVehicles.size(), 28u);
    EXPECT_TRUE(live.unlockedVehicles[1]);
    EXPECT_FALSE(live.unlockedVehicles[2]);
    EXPECT_EQ(live.completedLevels_Mode2.size(), 10u) << "longer arrays are cut to the content size";
}

TEST(DataBase, ArraysLongerOrSizesOutsideTheCheckAreKeptAsStored) {
    // Only five arrays decide whether a file needs adapting; a file that passes is used as is.
    GameHarness game;
    AllData stored = AddStore(game)->allData;
    stored.rewards_Mode1.resize(3);
    stored.unlockedVehicles.resize(30, true);
    game.WriteSave(stored);
    const AllData& live = AddStore(game)->allData;
    EXPECT_EQ(live.rewards_Mode1.size(), 3u);
    EXPECT_EQ(live.unlockedVehicles.size(), 30u);
}

TEST(DataBase, BadFilesLeaveTheDefaultRecord) {
    GameHarness game;
    const AllData defaults = AddStore(game)->allData;
    const std::vector<uint8_t> real = ReadAll(game.SaveFile());

    std::vector<uint8_t> wrongClass = real;
    const std::string name = "AllData";
    auto at = std::search(wrongClass.begin(), wrongClass.end(), name.begin(), name.end());
    ASSERT_NE(at, wrongClass.end());
    *(at + 6) = 'X';

    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(real.begin(), real.begin() + static_cast<long>(real.size() / 2))},
        {"foreign", std::vector<uint8_t>{'{', '"', 'c', 'o', 'i', 'n', 's', '"', ':', '1', '}'}},
        {"wrong class", wrongClass},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        WriteBytes(game.SaveFile(), bytes);
        ConsoleCapture console;
        DataBase* store = AddStore(game);
        AllData expected = defaults;
        expected.classicMode_unlockDateTime = store->allData.classicMode_unlockDateTime;
        EXPECT_EQ(store->allData, expected);
        EXPECT_TRUE(console.Contains("using the default record"));
        // The bad file is not overwritten by loading.
        EXPECT_EQ(ReadAll(game.SaveFile()), bytes);
    }
}

TEST(DataBase, FailedWriteKeepsTheOldFile) {
    GameHarness game;
    DataBase* store = AddStore(game);
    const std::vector<uint8_t> before = ReadAll(game.SaveFile());

    // A file-size limit makes the write stop part way, as a full disk would (also for root).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = before.size() / 3;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    ConsoleCapture console;
    store->allData.goldCoins = 1;
    const bool written = store->Save_Binary_Format();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(console.Contains("the game could not be saved"));
    EXPECT_EQ(ReadAll(game.SaveFile()), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(game.data.path())) ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";

    // And the next save goes through.
    EXPECT_TRUE(store->Save_Binary_Format());
    EXPECT_EQ(game.SavedRecord()->goldCoins, 1);
}

TEST(DataBase, DebugKeys) {
    GameHarness game;
    DataBase* store = AddStore(game);
    game.RunFrames(1);
    ConsoleCapture console;
    auto press = [&](KeyCode key) {
        Input::QueueKey(key, true);
        game.RunFrames(1);
        Input::QueueKey(key, false);
        game.RunFrames(1);
    };
    press(KeyCode::F1);
    EXPECT_EQ(game.world.time.timeScale, 4);
    press(KeyCode::F2);
    EXPECT_EQ(game.world.time.timeScale, 1);
    press(KeyCode::F4);
    EXPECT_EQ(console.Count("A"), 1);
    EXPECT_TRUE(store->allData.unlockedLevels_Mode1[1]);
    EXPECT_FALSE(store->allData.unlockedLevels_Mode1[2]);
    press(KeyCode::F5);
    EXPECT_EQ(console.Count("Rewarding"), 1);
    Input::Reset();
}

} // namespace
} // namespace vq
