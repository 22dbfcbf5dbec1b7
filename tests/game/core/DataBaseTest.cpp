// The save store: loading over the default record, adapting files of other content sizes,
// keeping unreadable files aside and reading the backup in their place, and never losing the
// old file to a failed or interrupted write.

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "game/core/DataBase.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFiles.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace vq {
namespace {

using test::GameHarness;

// The store loads while the component is being added: tests read allData straight after this call,
// with no frame run. Each call makes a new store over the same data folder, so a second call in a
// test stands for a later launch of the game.
DataBase* AddStore(GameHarness& game) { return game.world.CreateGameObject("Store")->AddComponent<DataBase>(); }

// A missing file gives an empty vector, the same as an empty file, because a stream that failed to
// open is at its end from the start.
std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends and a store added on the next line sees all the bytes. Only this one file
// changes: checksums stored beside it still describe the old contents.
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(DataBase, DefaultRecordFollowsTheContentPlan) {
    GameHarness game;
    // A reference into the live component, so the checks below see what the store holds and not a
    // copy.
    const AllData& d = AddStore(game)->allData;
    EXPECT_TRUE(d.firstRun);
    EXPECT_EQ(d.goldCoins, 500);
    ASSERT_EQ(d.unlockedLevels_Mode1.size(), 20u);
    ASSERT_EQ(d.unlockedLevels_Mode2.size(), 10u);
    // Element 0 is true and the count of true values is 1, which together prove that all the other
    // levels start locked.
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
                // Equal neighbours are allowed and needed: 10 or 20 levels share the six values 1
                // to 6, so some must repeat.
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
    // The clock is read again here, after the record was made, so an unlock time of exactly one
    // day after its creation would fail.
    EXPECT_GT(d.classicMode_unlockDateTime.ticks, DateTime::Now().AddDays(1).ticks);
}

// Every edit below moves a member away from its default, so a second store that quietly fell back
// to the default record would differ from the first.
TEST(DataBase, FirstLaunchWritesTheDefaultAndALaterOneReadsItBack) {
    GameHarness game;
    DataBase* first = AddStore(game);
    // Nothing has called Save_Binary_Format yet: the store wrote this file by itself while
    // loading.
    ASSERT_TRUE(std::filesystem::exists(game.SaveFile()));
    first->allData.goldCoins = 4321;
    // An absent name must come back absent, not as an empty string.
    first->allData.playerName.reset();
    first->allData.times_Mode2[9] = 61.25f;
    // Bit 62 marks the time as UTC and the lower bits are the ticks, so this value checks that the
    // kind is stored along with the time.
    first->allData.nextDailyRewardTime = DateTime::FromBinary(int64_t{0x4000000000000000} | 638000000000000000);
    ASSERT_TRUE(first->Save_Binary_Format());

    DataBase* second = AddStore(game);
    EXPECT_EQ(second->allData, first->allData);
}

TEST(DataBase, OlderFileWithShorterArraysIsAdapted) {
    GameHarness game;
    // A copy, because it is edited into the older file while the first store keeps its own record.
    AllData stored = AddStore(game)->allData;
    stored.goldCoins = 9000;
    stored.unlockedLevels_Mode1.assign(5, true);
    stored.levelsStars_Mode1.assign(5, 2);
    stored.rewards_Mode1.assign(5, 9);
    stored.times_Mode1 = {10, 20, 30, 40, 50};
    // The default unlocks vehicle 0 alone, so finding vehicle 1 unlocked later proves that the
    // value came from the file.
    stored.unlockedVehicles = {true, true};
    stored.completedLevels_Mode2 = {true, true, true, true, true, true, true, true, true, true, true, true}; // longer
    game.WriteSave(stored);

    const AllData& live = AddStore(game)->allData;
    EXPECT_EQ(live.goldCoins, 9000);
    ASSERT_EQ(live.unlockedLevels_Mode1.size(), 20u);
    // The five stored values survive and the 15 added ones are false: 5 of 20.
    EXPECT_EQ(std::count(live.unlockedLevels_Mode1.begin(), live.unlockedLevels_Mode1.end(), true), 5)
        << "new levels arrive locked";
    EXPECT_EQ(live.levelsStars_Mode1[4], 2);
    // Default stars lie between 1 and 3, so a 0 can come only from the padding. Filling the gap
    // from the default record would hand out stars for levels never played.
    EXPECT_EQ(live.levelsStars_Mode1[5], 0) << "new levels arrive with 0 stars, whatever the default says";
    EXPECT_EQ(live.rewards_Mode1[19], 0);
    EXPECT_EQ(live.times_Mode1[4], 50);
    ASSERT_EQ(live.unlockedVehicles.size(), 28u);
    EXPECT_TRUE(live.unlockedVehicles[1]);
    EXPECT_FALSE(live.unlockedVehicles[2]);
    EXPECT_EQ(live.completedLevels_Mode2.size(), 10u) << "longer arrays are cut to the content size";
}

TEST(DataBase, EveryArrayOfAnotherLengthIsAdapted) {
    // Not only the five arrays of the old check: an array lost or grown anywhere is fitted.
    GameHarness game;
    AllData stored = AddStore(game)->allData;
    // Both directions are covered: 3 and 0 elements grow to 20, while 40 shrink to 10 and 30 to
    // 28. An array emptied completely must be filled up as well, or code indexing it by level
    // would run past its end.
    stored.rewards_Mode1.resize(3);
    stored.completedLevels_Mode1.clear();
    stored.times_Mode2.resize(40, 1.0f);
    stored.unlockedVehicles.resize(30, true);
    game.WriteSave(stored);
    const AllData& live = AddStore(game)->allData;
    EXPECT_EQ(live.rewards_Mode1.size(), 20u);
    EXPECT_EQ(live.completedLevels_Mode1.size(), 20u);
    EXPECT_EQ(live.times_Mode2.size(), 10u);
    EXPECT_EQ(live.unlockedVehicles.size(), 28u);
}

// The files in the data folder whose names start with `prefix`, sorted.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, std::string_view prefix) {
    std::vector<std::string> names;
    // Subfolders are not searched. The prefix "data" also matches the backup, the checksums and
    // the files kept aside, but not temporary files, whose names begin with a dot.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting lets a test compare the result with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// Flips the lowest bit of the byte `offset` places after the start of the first match, in a copy
// of the bytes. The length stays the same, so the records around it still line up: "AllData" with
// offset 6 turns the last 'a' (0x61) into a backquote (0x60). When `near` is not found the test is
// marked failed and the bytes come back unchanged.
std::vector<uint8_t> WithByteChanged(std::vector<uint8_t> bytes, std::string_view near, int offset) {
    const auto at = std::search(bytes.begin(), bytes.end(), near.begin(), near.end());
    EXPECT_NE(at, bytes.end()) << near;
    if (at != bytes.end()) *(at + offset) ^= 0x01;
    return bytes;
}

TEST(DataBase, AnUnreadableSaveIsKeptAsideAndTheGameStartsFromTheDefault) {
    GameHarness game;
    // This first launch also writes the valid file that the damaged variants below are made from.
    const AllData defaults = AddStore(game)->allData;
    const std::vector<uint8_t> real = ReadAll(game.SaveFile());
    std::filesystem::remove(game.SaveFile().string() + ".sum"); // decoding alone decides here

    std::vector<uint8_t> newer = real;
    // Byte 9 is the lowest byte of the major version, which is 1 in a valid file.
    newer[9] = 2; // format version 2.0

    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"truncated", std::vector<uint8_t>(real.begin(), real.begin() + static_cast<long>(real.size() / 2))},
        {"foreign", std::vector<uint8_t>{'{', '"', 'c', 'o', 'i', 'n', 's', '"', ':', '1', '}'}},
        {"wrong class", WithByteChanged(real, "AllData", 6)},
        {"newer version", newer},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // Clears the save, its backup, its checksums and the file kept by the case before. A
        // leftover backup would be loaded in place of the default, and a leftover kept file would
        // break the count of one below.
        for (const auto& old : FilesStartingWith(game.data.path(), "data")) std::filesystem::remove(game.data / old);
        WriteBytes(game.SaveFile(), bytes);
        ConsoleCapture console;
        DataBase* store = AddStore(game);
        AllData expected = defaults;
        // The default unlock time depends on the clock, so the two records would differ in it by
        // the time between the launches. It is copied over; all other members must match exactly.
        expected.classicMode_unlockDateTime = store->allData.classicMode_unlockDateTime;
        EXPECT_EQ(store->allData, expected);
        EXPECT_TRUE(console.Contains("cannot be read"));
        EXPECT_TRUE(console.Contains("using the default record"));

        // The unread file is kept under a name that says so and when, and a readable save
        // takes its place at once.
        const auto kept = FilesStartingWith(game.data.path(), "data.unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        // The digits change with the clock, so only the length of the name is compared with a
        // sample.
        EXPECT_EQ(kept[0].size(), std::string("data.unreadable-20261223-160701").size()) << kept[0];
        // The file must be kept byte for byte, so that its contents can still be recovered later.
        EXPECT_EQ(ReadAll(game.data / kept[0]), bytes);
        EXPECT_TRUE(console.Contains("kept it as"));
        ASSERT_TRUE(game.SavedRecord());
        EXPECT_EQ(game.SavedRecord()->goldCoins, defaults.goldCoins);
    }

    // An empty file holds nothing to keep; only the newest few unreadable files stay.
    WriteBytes(game.SaveFile(), {});
    AddStore(game);
    EXPECT_EQ(FilesStartingWith(game.data.path(), "data.unreadable-").size(), 1u);
    // Five more files, x0 to x4, join the one already kept. They may all be put aside within one
    // second, so their names must stay distinct even when the time in them is the same.
    for (int i = 0; i < 5; ++i) {
        WriteBytes(game.SaveFile(), {'x', static_cast<uint8_t>('0' + i)});
        AddStore(game);
    }
    const auto kept = FilesStartingWith(game.data.path(), "data.unreadable-");
    ASSERT_EQ(kept.size(), size_t(SaveFiles::keptUnreadable));
    // The survivors are recognised by their contents, as the names tell only when a file was put
    // aside.
    std::vector<std::vector<uint8_t>> contents;
    for (const auto& name : kept) contents.push_back(ReadAll(game.data / name));
    for (int i = 2; i < 5; ++i)
        EXPECT_NE(std::find(contents.begin(), contents.end(), std::vector<uint8_t>{'x', static_cast<uint8_t>('0' + i)}),
                  contents.end())
            << "the newest are kept, x" << i << " is missing";
}

TEST(DataBase, AnUnreadableSaveThatCannotBeMovedAsideIsNeverSavedOver) {
    // A folder whose path leaves room for "data" but not for the longer kept-aside name.
    GameHarness game;
    std::filesystem::path deep = game.data.path();
    while (deep.string().size() < 4000) deep /= std::string(200, 'd');
    // Joining adds one separator, so the folder path comes to 4090 characters: from 4040, for
    // example, it is 4040 + 1 + 49. With "/data" that makes 4095, the longest path Linux accepts,
    // and any longer file name in this folder fails.
    deep /= std::string(4095 - 6 - deep.string().size(), 'e');
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    SetPersistentDataPath(deep);
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    WriteBytes(deep / "data", garbage);

    ConsoleCapture console;
    DataBase* store = AddStore(game);
    EXPECT_TRUE(console.Contains("will not save over it"));
    // The refusal has to outlast loading: a later save asked for by the game must also fail, or it
    // would destroy the only copy of the unread file.
    EXPECT_FALSE(store->Save_Binary_Format());
    EXPECT_EQ(ReadAll(deep / "data"), garbage);
    // The data path is set for the whole process, so it goes back to the harness's own folder.
    SetPersistentDataPath(game.data.path());
}

TEST(DataBase, DamageIsCaughtByTheChecksumAndTheBackupIsRead) {
    GameHarness game;
    DataBase* store = AddStore(game);
    // Two saves with different coins tell the files apart: after the second, the save holds 2222
    // and the backup 1111.
    store->allData.goldCoins = 1111;
    store->allData.completedLevels_Mode1[0] = true;
    ASSERT_TRUE(store->Save_Binary_Format());
    store->allData.goldCoins = 2222;
    ASSERT_TRUE(store->Save_Binary_Format());
    // The complete list also shows that a normal save leaves nothing kept aside and only one
    // backup, although the first launch wrote a file too.
    EXPECT_EQ(FilesStartingWith(game.data.path(), "data"), (std::vector<std::string>{"data", "data.bak", "data.sum"}));

    // One flipped bit in a member name still decodes, as a record without that member.
    const std::vector<uint8_t> flipped = WithByteChanged(ReadAll(game.SaveFile()), "completedLevels_Mode1", 2);
    AllData decoded = ZeroAllData();
    std::string error;
    ASSERT_TRUE(DecodeAllData(flipped, decoded, error));
    EXPECT_TRUE(decoded.completedLevels_Mode1.empty());

    // The checksum catches it: the file is kept aside and the save before it is read.
    WriteBytes(game.SaveFile(), flipped);
    {
        ConsoleCapture console;
        const AllData& live = AddStore(game)->allData;
        EXPECT_TRUE(console.Contains("checksum does not match"));
        EXPECT_TRUE(console.Contains("using the backup save"));
        // 1111 can come only from the backup; the damaged file still holds 2222.
        EXPECT_EQ(live.goldCoins, 1111);
        EXPECT_TRUE(live.completedLevels_Mode1[0]);
        EXPECT_EQ(FilesStartingWith(game.data.path(), "data.unreadable-").size(), 1u);
        EXPECT_EQ(game.SavedRecord()->goldCoins, 1111) << "the recovered save is on disk again";
    }

    // A file without checksums (another writer's) is read by its structure: the lost array
    // is fitted to the content, so level completions are recorded again.
    WriteBytes(game.SaveFile(), flipped);
    // With no checksums to compare, the same damaged bytes are accepted. The coins are therefore
    // the newer 2222, and the array that decoded empty is filled up to 20 levels.
    std::filesystem::remove(game.SaveFile().string() + ".sum");
    const AllData& live = AddStore(game)->allData;
    EXPECT_EQ(live.goldCoins, 2222);
    EXPECT_EQ(live.completedLevels_Mode1.size(), 20u);
}

TEST(DataBase, ASaveCutShortAtAnyStepLeavesTheNewestOrThePreviousSave) {
    GameHarness game;
    DataBase* store = AddStore(game);
    store->allData.goldCoins = 1;
    ASSERT_TRUE(store->Save_Binary_Format());
    const std::vector<uint8_t> first = ReadAll(game.SaveFile());
    store->allData.goldCoins = 2;
    ASSERT_TRUE(store->Save_Binary_Format());
    const std::vector<uint8_t> second = ReadAll(game.SaveFile());
    // These checksums were written by the second save, so in the first step below they belong to a
    // record that never reached the disk.
    const std::vector<uint8_t> sums = ReadAll(game.SaveFile().string() + ".sum");
    EXPECT_EQ(ReadAll(game.SaveFile().string() + ".bak"), first);

    // A save writes the backup, then the checksums, then the record. Stopped after the
    // checksums, the old record is on disk beside checksums of the new one.
    struct Step {
        const char* label;
        std::vector<uint8_t> record;
        int coins;
    };
    // In the first step the save and the backup hold the same bytes, so 1 coin is right whichever
    // of them is read. What must not happen is that the mismatch with the newer checksums makes
    // the store give up both and start from the default.
    for (const Step& step : {Step{"after the checksums", first, 1}, Step{"complete", second, 2}}) {
        SCOPED_TRACE(step.label);
        // All three files are set anew for each step, since the store loaded in the step before
        // may have written to them.
        WriteBytes(game.SaveFile(), step.record);
        WriteBytes(game.SaveFile().string() + ".bak", first);
        WriteBytes(game.SaveFile().string() + ".sum", sums);
        EXPECT_EQ(AddStore(game)->allData.goldCoins, step.coins);
    }

    // A crash leaves temporary files; the next start removes them, but not those of a write
    // that may still be going on.
    const auto stale = game.data / ".data.tmp-999999999-0";
    const auto live = game.data / (".data.tmp-" + std::to_string(::getpid()) + "-99");
    WriteBytes(stale, {1, 2, 3});
    WriteBytes(live, {1, 2, 3});
    AddStore(game);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST(DataBase, FailedWriteKeepsTheOldFile) {
    GameHarness game;
    DataBase* store = AddStore(game);
    const std::vector<uint8_t> before = ReadAll(game.SaveFile());

    // A file-size limit makes the write stop part way, as a full disk would (also for root).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the store can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered. The hard limit stays, so a process without special rights
    // can raise the soft one again afterwards.
    tight.rlim_cur = before.size() / 3;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    ConsoleCapture console;
    store->allData.goldCoins = 1;
    const bool written = store->Save_Binary_Format();
    // The limit covers every file the process writes, so it is lifted before the checks and before
    // the stores used further down.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(console.Contains("the game could not be saved"));
    EXPECT_EQ(ReadAll(game.SaveFile()), before);
    // Temporary files start with a dot, which is why this prefix finds them.
    EXPECT_EQ(FilesStartingWith(game.data.path(), "."), std::vector<std::string>{})
        << "no temporary file is left behind";
    {
        ConsoleCapture reload;
        DataBase* again = AddStore(game);
        // 500 is the default amount written at first launch; the 1 set above exists only in the
        // first store's memory.
        EXPECT_EQ(again->allData.goldCoins, 500);
        EXPECT_FALSE(reload.Contains("cannot be read")) << "the files on disk still agree with each other";
    }

    // And the next save goes through.
    EXPECT_TRUE(store->Save_Binary_Format());
    // The failed save did not touch the record in memory, so saving again stores the coin value
    // set before the failure.
    EXPECT_EQ(game.SavedRecord()->goldCoins, 1);
}

TEST(DataBase, DebugKeysOnlyForDevelopers) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "--dev" : "player");
        // The mode is set before the harness and store exist, so the store sees it from its first
        // frame. It is process-wide, hence the reset at the end of the test.
        Application::SetDeveloperMode(developer);
        GameHarness game;
        DataBase* store = AddStore(game);
        game.RunFrames(1);
        ConsoleCapture console;
        // Down and up go into separate frames, so the game sees a full press and the next key
        // starts from a released state.
        auto press = [&](KeyCode key) {
            Input::QueueKey(key, true);
            game.RunFrames(1);
            Input::QueueKey(key, false);
            game.RunFrames(1);
        };
        press(KeyCode::F1);
        // A player's F1 must leave the time scale at 1. The check after F2 then proves something
        // only for the developer, whose scale has to come back from 4.
        EXPECT_EQ(game.world.time.timeScale, developer ? 4 : 1);
        press(KeyCode::F2);
        EXPECT_EQ(game.world.time.timeScale, 1);
        press(KeyCode::F4);
        EXPECT_EQ(console.Count("A"), developer ? 1 : 0);
        EXPECT_EQ(store->allData.unlockedLevels_Mode1[1], developer)
            << "F4 unlocks the next level only for a developer";
        // One press must unlock one level only, even though the key stays down until the next
        // frame.
        EXPECT_FALSE(store->allData.unlockedLevels_Mode1[2]);
        press(KeyCode::F5);
        EXPECT_EQ(console.Count("Rewarding"), developer ? 1 : 0);
        // Queued and held keys are kept outside the harness and would otherwise reach the next
        // pass.
        Input::Reset();
    }
    Application::SetDeveloperMode(false);
}

} // namespace
} // namespace vq
