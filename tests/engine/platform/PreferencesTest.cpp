/*
 * Checks that the Preferences store carries ints, floats and strings through its JSON file, and
 * that missing, damaged or unwritable files do no harm. Open loads a file into the store, the
 * setters and getters work in memory, Save writes the file and Close forgets the contents. There
 * is one store for the whole process, so the fixture closes it after each test. SaveAndReopen runs
 * the full cycle, so that values read afterwards come from the file and not from memory.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/Console.h"
#include "tests/engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace {

using testing::ReadText;
using testing::ScratchFolder;
using testing::WriteText;

class PreferencesTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override { Preferences::Close(); }

    // Saves what is in the store, forgets it and loads it back from the file.
    void SaveAndReopen() {
        // A failed assertion leaves only this helper. The test is marked as failed but goes on,
        // reading values that are still in memory.
        ASSERT_TRUE(Preferences::Save());
        Preferences::Close();
        Preferences::Open(file);
    }

    ScratchFolder folder;
    // Built from folder, so it must stay declared after it: members are initialized in order of
    // declaration.
    std::filesystem::path file = PreferencesFileIn(folder.Path());
    ConsoleCapture console;
};

TEST_F(PreferencesTest, ValuesOfEveryTypeSurviveTheFile) {
    Preferences::Open(file);
    Preferences::SetFloat("time", 61.25f);
    Preferences::SetInt("TryCar", 3);
    Preferences::SetInt("RewardType", -2);
    Preferences::SetInt("Min", std::numeric_limits<int>::min());
    Preferences::SetInt("Max", std::numeric_limits<int>::max());
    // Mixes two-byte and four-byte UTF-8 characters with a quote, a newline and a backslash, which
    // JSON has to escape.
    Preferences::SetString("Name", "Zo\xc3\xab \xf0\x9f\x9a\x97 \"quoted\"\n\\");
    Preferences::SetString("Empty", "");
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one.
    Preferences::SetString("Broken", "a\xff"
                                     "b");
    Preferences::SetInt("key with \"quotes\" and\nnewline", 7);

    SaveAndReopen();

    EXPECT_FLOAT_EQ(Preferences::GetFloat("time"), 61.25f);
    EXPECT_EQ(Preferences::GetInt("TryCar"), 3);
    EXPECT_EQ(Preferences::GetInt("RewardType"), -2);
    EXPECT_EQ(Preferences::GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetString("Name"), "Zo\xc3\xab \xf0\x9f\x9a\x97 \"quoted\"\n\\");
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    // The default differs from the stored value, so a lost key would not pass for an empty string.
    EXPECT_EQ(Preferences::GetString("Empty", "default"), "");
    EXPECT_EQ(Preferences::GetString("Broken"), "a\xef\xbf\xbd"
                                                "b"); // U+FFFD in place of the bad byte
    EXPECT_EQ(Preferences::GetInt("key with \"quotes\" and\nnewline"), 7);
    EXPECT_FALSE(Preferences::HasKey("Missing"));
    EXPECT_EQ(Preferences::GetInt("Missing", 42), 42);
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(PreferencesTest, FloatsComeBackBitForBit) {
    // Signed zeros, the smallest and largest magnitudes and fractions with no exact decimal form
    // test the text conversion. The infinities have no JSON number and need another form in the
    // file.
    const std::vector<float> values = {
        0.0f,
        -0.0f,
        0.1f,
        -61.987654f,
        1.0f / 3.0f,
        16777217.0f, // rounds to 2^24 as a float; must not change again
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::epsilon(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    Preferences::Open(file);
    for (std::size_t i = 0; i < values.size(); ++i) Preferences::SetFloat("f" + std::to_string(i), values[i]);
    // Kept out of the list because NaN is only required to come back as some NaN, not with the
    // same bits.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    SaveAndReopen();

    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default is not among the values, so a missing key fails the comparison.
        const float back = Preferences::GetFloat("f" + std::to_string(i), 12345.0f);
        // Compares bits because -0.0f == 0.0f is true, which would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << "value " << values[i];
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
}

TEST_F(PreferencesTest, SettingAKeyReplacesItsTypeAndTheFileKeepsTheNewOne) {
    Preferences::Open(file);
    // Each key is written twice with different types: float to int, string to int and int to
    // string. Only the last type may remain, in memory and in the file.
    Preferences::SetFloat("time", 12.5f);
    Preferences::SetInt("time", 9);
    Preferences::SetString("TryCar", "x");
    Preferences::SetInt("TryCar", 4);
    Preferences::SetInt("RewardType", 1);
    Preferences::SetString("RewardType", "coins");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reload");
        EXPECT_EQ(Preferences::GetInt("time"), 9);
        EXPECT_EQ(Preferences::GetFloat("time", -1.0f), -1.0f); // another type reads as the default
        EXPECT_EQ(Preferences::GetInt("TryCar"), 4);
        EXPECT_EQ(Preferences::GetString("TryCar", "none"), "none");
        EXPECT_EQ(Preferences::GetString("RewardType"), "coins");
        EXPECT_EQ(Preferences::GetInt("RewardType", -7), -7);
        EXPECT_FALSE(Preferences::HasKey("Gone"));
        // Saves only after the first pass, so the same checks run once on memory and once on the
        // reloaded file.
        if (pass == 0) SaveAndReopen();
    }

    Preferences::DeleteAll();
    SaveAndReopen();
    EXPECT_FALSE(Preferences::HasKey("time"));
    EXPECT_FALSE(Preferences::HasKey("TryCar"));
}

TEST_F(PreferencesTest, OpenForgetsThePreviousStore) {
    Preferences::Open(file);
    Preferences::SetInt("TryCar", 2);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("TryCar", 5); // not saved

    Preferences::Open(folder / "other.json");
    EXPECT_FALSE(Preferences::HasKey("TryCar"));
    Preferences::Open(file);
    // 2 and not 5: opening another file drops unsaved changes instead of writing them out.
    EXPECT_EQ(Preferences::GetInt("TryCar"), 2);
}

TEST_F(PreferencesTest, UnreadableFilesGiveAnEmptyStoreThatCanBeSavedOver) {
    struct Case {
        const char* name;
        std::string contents;
        bool warns;
    };
    // A file with nothing but white space counts as having no preferences and gives no warning;
    // any other text that is not one whole JSON object does. Valid entries before the damage are
    // not rescued, as the cut off and trailing junk rows show. The 100000 open brackets would
    // exhaust the stack of a parser that recursed without a depth limit.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"blank", " \n\t\r\n", false},
        {"cut off", "{\"TryCar\": {\"int\": 3}, \"time\": {\"flo", true},
        {"garbage", std::string("\x00\xff\xfe{[\x01", 6), true},
        {"not an object", "[{\"TryCar\": {\"int\": 3}}]", true},
        {"null", "null", true},
        {"trailing junk", "{\"TryCar\": {\"int\": 3}} x", true},
        {"deep nesting", std::string(100000, '['), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(file, c.contents);
        // Drops the lines of the previous row, so the count below belongs to this Open alone.
        console.Clear();
        Preferences::Open(file);
        EXPECT_FALSE(Preferences::HasKey("TryCar"));
        EXPECT_EQ(Preferences::GetInt("TryCar", -1), -1);
        EXPECT_EQ(console.Lines().size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(console.Lines().front().level, LogLevel::Warning);
        }

        // The bad file must not block saving: the new value replaces it and survives a reload.
        Preferences::SetInt("TryCar", 6);
        SaveAndReopen();
        EXPECT_EQ(Preferences::GetInt("TryCar"), 6);
    }
}

TEST_F(PreferencesTest, MissingFileOrFolderIsAFirstRunAndSaveCreatesTheFolder) {
    // Neither a nor b exists yet. Opening must accept that quietly, and Save has to create both.
    const auto nested = folder / "a" / "b" / "prefs.json";
    Preferences::Open(nested);
    EXPECT_FALSE(Preferences::HasKey("TryCar"));
    EXPECT_TRUE(console.Lines().empty());

    Preferences::SetInt("TryCar", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Open(nested);
    EXPECT_EQ(Preferences::GetInt("TryCar"), 1);
}

TEST_F(PreferencesTest, EveryTruncationOfASavedFileReadsAsEmpty) {
    Preferences::Open(file);
    Preferences::SetFloat("time", 75.5f);
    Preferences::SetInt("TryCar", 3);
    Preferences::SetString("Name", "Zo\xc3\xab");
    ASSERT_TRUE(Preferences::Save());
    const std::string whole = ReadText(file);
    // Index of the last closing brace, which is also the longest prefix without it: if the brace
    // is at index 49, the loop ends with the 49 characters 0 to 48.
    const auto closing = whole.rfind('}');
    ASSERT_NE(closing, std::string::npos);

    // A write cut short by a crash leaves a prefix; none short of the closing brace is a
    // set of preferences, and none may bring the game down.
    for (std::size_t length = 0; length <= closing; ++length) {
        WriteText(file, std::string_view(whole).substr(0, length));
        Preferences::Open(file);
        // Asserted so that the loop stops at the first bad prefix instead of reporting each one.
        ASSERT_FALSE(Preferences::HasKey("TryCar")) << "prefix of " << length << " bytes";
        ASSERT_FALSE(Preferences::HasKey("time")) << "prefix of " << length << " bytes";
    }
}

TEST_F(PreferencesTest, EntriesOfTheWrongFormAreSkippedWithOneWarning) {
    // Of the 14 entries, 4 are good and 10 are skipped. 4294967296 is 2^32 and would become 0 if
    // cut to 32 bits, and -2147483649 is one below the smallest int. 1e300 is valid JSON but
    // beyond the range of a float. A whole number is accepted as a float, while a fraction is not
    // accepted as an int.
    WriteText(file, R"({
        "TryCar": {"int": 3},
        "time": {"float": 61.5},
        "whole": {"float": 2},
        "inf": {"float": "Infinity"},
        "fraction": {"int": 1.5},
        "tooBig": {"int": 4294967296},
        "tooSmall": {"int": -2147483649},
        "floatOutOfRange": {"float": 1e300},
        "badFloatText": {"float": "fast"},
        "bare": 5,
        "twoTags": {"int": 1, "float": 2},
        "unknownTag": {"double": 1},
        "stringNotText": {"string": 3},
        "empty": {}
    })");
    Preferences::Open(file);

    EXPECT_EQ(Preferences::GetInt("TryCar"), 3);
    EXPECT_EQ(Preferences::GetFloat("time"), 61.5f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetFloat("inf"), std::numeric_limits<float>::infinity());
    for (const char* key : {"fraction", "tooBig", "tooSmall", "floatOutOfRange", "badFloatText", "bare", "twoTags",
                            "unknownTag", "stringNotText", "empty"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].level, LogLevel::Warning);
    // Tied to the wording of the warning as well as the count, so adding a bad entry above means
    // changing the number here.
    EXPECT_NE(console.Lines()[0].text.find("skipped 10"), std::string::npos) << console.Lines()[0].text;
}

TEST_F(PreferencesTest, FailedSaveReportsAndKeepsTheStore) {
    // Nothing open: nowhere to save.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(console.Lines().size(), 1u);

    // The folder for the file cannot exist because a regular file is in its place.
    WriteText(folder / "blocker", "not a folder");
    Preferences::Open(folder / "blocker" / "prefs.json");
    Preferences::SetInt("TryCar", 2);
    // Drops whatever Open may have logged, so the single line counted below comes from Save.
    console.Clear();
    EXPECT_FALSE(Preferences::Save());
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].level, LogLevel::Error);
    // The value stays in memory after the failed save, so nothing the player had set is lost while
    // the game runs.
    EXPECT_EQ(Preferences::GetInt("TryCar"), 2);
    EXPECT_EQ(ReadText(folder / "blocker"), "not a folder");
}

TEST_F(PreferencesTest, FileThatIsAFolderReadsAsEmpty) {
    // Puts a folder where the file should be. Unlike a missing file, which is a quiet first run,
    // this gives one console line.
    std::filesystem::create_directories(file);
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("TryCar"));
    EXPECT_EQ(console.Lines().size(), 1u);
}

} // namespace
} // namespace vq
