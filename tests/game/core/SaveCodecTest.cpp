/*
 * Holds the save codec to an exact byte layout and checks how it treats files that break it. One
 * small record is described twice, as an AllData value and as hand-built fields and arrays joined
 * into a file, so the encoder and the decoder are each compared with bytes that neither produced.
 * The malformed files come from changing those fields or the finished bytes, while a fuller record
 * feeds the round trip, truncation, corruption and JSON tests. The record, the fields and the
 * arrays must be changed together, and always used with the same `strings` value.
 */
#include "game/core/SaveCodec.h"
#include "tests/support/SaveBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vq {
namespace {

using namespace vq::test::save;

// ---------------------------------------------------------------------------------------------
// A small record, written by hand member by member.

constexpr int64_t someTicks = 0x0102030405060708; // below 2^62

// Starts from the zero record, so each member not set here is zero, false or empty, and
// SmallFields must list it that way. `strings` chooses between both strings present and both
// absent, which also shifts the object ids in the file.
AllData SmallRecord(bool strings) {
    AllData d = ZeroAllData();
    d.firstRun = true;
    // All four bytes differ, so a wrong byte order cannot go unnoticed: the file must hold 04 03
    // 02 01.
    d.goldCoins = 0x01020304;
    d.highScore = -2;
    d.soundVolume = 1.0f;
    d.musicVolume = 0.25f;
    if (strings) {
        d.playerName = "Ace";
        // 200 is above 127, so the length of this string takes two bytes in the file.
        d.userID = std::string(200, 'u');
    }
    d.lastSelectedGameMode = 1;
    d.unlockedLevels_Mode1 = {true, false, true};
    d.levelsStars_Mode1 = {3, -1};
    d.rewards_Mode1 = {0x0A0B0C0D};
    d.times_Mode1 = {0.5f};
    d.unlockedLevels_Mode2 = {false};
    d.unlockedVehicles = {true, true};
    // The two dates have different kinds, so both settings of the kind bits appear in the file.
    d.nextDailyRewardTime = {someTicks, DateTimeKind::Utc};
    d.classicMode_unlockDateTime = {5, DateTimeKind::Local};
    d.dynamicDailyRewardItemNumber1 = -1;
    d.autoGetVal = true;
    return d;
}

// Lists the members in file order, each with its name, member kind, type code and value bytes.
// Kind 0 is a plain value, 1 a string and 7 an array; the code gives the type of the value or
// element, such as 1 for bool, 8 for int32, 11 for float and 13 for a date-time. The JSON test
// takes its expected order of names from here as well.
std::vector<Field> SmallFields(bool strings) {
    // Objects are numbered in sequence. The strings, when present, take ids 3 and 4, so the arrays
    // start at 5; without them the arrays start at 3.
    const int32_t a = strings ? 5 : 3; // id of the first array
    Bytes player = strings ? Str(3, "Ace") : Null();
    // The length is spelled out by hand, seven bits to a byte with the lowest first: 200 is 72 + 1
    // * 128, so the first byte is 72 with the top bit set to say that more follows (0xC8), and the
    // second is 1.
    Bytes user = strings ? Bytes().u8(6).i32(4).raw({0xC8, 0x01}).text(std::string(200, 'u')) : Null();
    // Several values are raw bytes, so that the helpers do not vouch for themselves. A date-time
    // keeps its kind in the top two bits: the ticks start with byte 0x01, and the UTC bit 0x40
    // makes that 0x41, while local time sets 0x80. The array members hold only references; the
    // arrays themselves follow the class record.
    return {
        {"firstRun", 0, 1, Bool(true)},
        {"goldCoins", 0, 8, Bytes().raw({0x04, 0x03, 0x02, 0x01})},
        {"highScore", 0, 8, Bytes().raw({0xFE, 0xFF, 0xFF, 0xFF})},
        {"starsMode1", 0, 8, Int(0)},
        {"starsMode2", 0, 8, Int(0)},
        {"gameMusic", 0, 1, Bool(false)},
        {"gameSound", 0, 1, Bool(false)},
        {"soundVolume", 0, 11, Bytes().raw({0x00, 0x00, 0x80, 0x3F})},
        {"musicVolume", 0, 11, Float(0.25f)},
        {"playerName", 1, 0, player},
        {"userID", 1, 0, user},
        {"fbLoggedIn", 0, 1, Bool(false)},
        {"soundMuted", 0, 1, Bool(false)},
        {"tutorialShowed", 0, 1, Bool(false)},
        {"appRated", 0, 1, Bool(false)},
        {"userConsent", 0, 1, Bool(false)},
        {"lastLevelStartAnimation", 0, 8, Int(0)},
        {"lastSelectedGameMode", 0, 8, Int(1)},
        {"lastSelectedLevel_Mode1", 0, 8, Int(0)},
        {"lastSelectedLevel_Mode2", 0, 8, Int(0)},
        {"unlockedLevels_Mode1", 7, 1, Ref(a + 0)},
        {"levelsStars_Mode1", 7, 8, Ref(a + 1)},
        {"completedLevels_Mode1", 7, 1, Ref(a + 2)},
        {"rewards_Mode1", 7, 8, Ref(a + 3)},
        {"times_Mode1", 7, 11, Ref(a + 4)},
        {"totalStar", 0, 8, Int(0)},
        {"unlockedLevels_Mode2", 7, 1, Ref(a + 5)},
        {"levelsStars_Mode2", 7, 8, Ref(a + 6)},
        {"completedLevels_Mode2", 7, 1, Ref(a + 7)},
        {"rewards_Mode2", 7, 8, Ref(a + 8)},
        {"times_Mode2", 7, 11, Ref(a + 9)},
        {"mode2Unlocked", 0, 1, Bool(false)},
        {"lastSelectedVehicle", 0, 8, Int(0)},
        {"unlockedVehicles", 7, 1, Ref(a + 10)},
        {"dailyRewardDay", 0, 8, Int(0)},
        {"nextDailyRewardTime", 0, 13, Bytes().raw({0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x41})},
        {"classicMode_unlockDateTime", 0, 13, Bytes().raw({0x05, 0, 0, 0, 0, 0, 0, 0x80})},
        {"dynamicDailyRewardItemNumber1", 0, 8, Int(-1)},
        {"scheduledNotificationId", 0, 8, Int(0)},
        {"engineTorque", 0, 11, Float(0)},
        {"brakeTorque", 0, 11, Float(0)},
        {"maxspeed", 0, 11, Float(0)},
        {"engineInertia", 0, 11, Float(0)},
        {"steeringSensitivity", 0, 11, Float(0)},
        {"downForce", 0, 11, Float(0)},
        {"sidewayFriction", 0, 11, Float(0)},
        {"autoGetVal", 0, 1, Bool(true)},
    };
}

// Writes one array for each reference in SmallFields, in the order of their ids. Empty arrays get
// a record too, since the reference in the member must still find its object.
Bytes SmallArrays(bool strings) {
    const int32_t a = strings ? 5 : 3;
    // Two arrays are written out in full: record type 15, the id, the element count, the element
    // type, then the elements. The int 0x0A0B0C0D is stored as 0D 0C 0B 0A, and 0.5f, whose bits
    // are 0x3F000000, as 00 00 00 3F.
    return Bytes()
        .append(BoolArray(a + 0, {true, false, true}))
        .append(IntArray(a + 1, {3, -1}))
        .append(BoolArray(a + 2, {}))
        .append(Bytes().u8(15).i32(a + 3).i32(1).u8(8).raw({0x0D, 0x0C, 0x0B, 0x0A}))
        .append(Bytes().u8(15).i32(a + 4).i32(1).u8(11).raw({0x00, 0x00, 0x00, 0x3F}))
        .append(BoolArray(a + 5, {false}))
        .append(IntArray(a + 6, {}))
        .append(BoolArray(a + 7, {}))
        .append(IntArray(a + 8, {}))
        .append(FloatArray(a + 9, {}))
        .append(BoolArray(a + 10, {true, true}));
}

// Both halves get the same flag; otherwise the references would point at the wrong ids.
std::vector<uint8_t> SmallFile(bool strings) { return SaveFile(SmallFields(strings), SmallArrays(strings)); }

/// A record with every member away from both its zero and its constructor value.
AllData FullRecord() {
    AllData d = ZeroAllData();
    d.firstRun = true;
    d.goldCoins = 123456;
    d.highScore = -7;
    d.starsMode1 = 41;
    d.starsMode2 = 17;
    d.gameMusic = true;
    d.gameSound = true;
    d.soundVolume = 0.3f;
    d.musicVolume = 0.7f;
    // Characters of two and three bytes are included, so the text has 157 characters but 160
    // bytes.
    d.playerName = std::string(150, 'r') + " R\xC3\xA1ll \xE2\x9C\x93"; // longer than one length byte
    d.userID = std::nullopt;
    d.fbLoggedIn = true;
    d.soundMuted = true;
    d.tutorialShowed = true;
    d.appRated = true;
    d.userConsent = true;
    d.lastLevelStartAnimation = 3;
    d.lastSelectedGameMode = 2;
    d.lastSelectedLevel_Mode1 = 19;
    d.lastSelectedLevel_Mode2 = 9;
    for (int i = 0; i < 20; ++i) {
        // Element 2 is the first false one, which the JSON test looks up by index.
        d.unlockedLevels_Mode1.push_back(i % 3 != 2);
        d.levelsStars_Mode1.push_back(i % 4);
    }
    // From here the array lengths differ from each other and from the number of levels: the codec
    // must keep the lengths it is given, and fitting them to the content is left to the store.
    d.completedLevels_Mode1 = {true, false, true};
    d.rewards_Mode1 = {};
    // Includes a denormal, the largest float and negative zero. Negative zero equals zero under
    // ==, so only the bitwise comparison in the JSON test can tell whether its sign was kept.
    d.times_Mode1 = {12.5f, 0.1f, 1e-40f, std::numeric_limits<float>::max(), -0.0f};
    d.totalStar = 45;
    d.unlockedLevels_Mode2 = {true, true, false, false, false, false, false, false, false, true};
    d.levelsStars_Mode2 = {1, 2, 3};
    d.completedLevels_Mode2 = {false};
    d.rewards_Mode2 = {6, 5, 4, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    d.times_Mode2 = {99.25f};
    d.mode2Unlocked = true;
    d.lastSelectedVehicle = 22;
    d.unlockedVehicles.assign(23, false);
    d.unlockedVehicles[0] = d.unlockedVehicles[22] = true;
    d.dailyRewardDay = 6;
    // The last tick the decoder accepts; the malformed files include one tick more.
    d.nextDailyRewardTime = {DateTime::maxTicks, DateTimeKind::Utc};
    d.classicMode_unlockDateTime = {638'000'000'000'000'123, DateTimeKind::Local};
    d.dynamicDailyRewardItemNumber1 = 5;
    d.scheduledNotificationId = 99;
    d.engineTorque = 400.5f;
    d.brakeTorque = 80000.0f;
    d.maxspeed = 260.0f;
    d.engineInertia = 1.25f;
    d.steeringSensitivity = 10.0f;
    d.downForce = 35.0f;
    d.sidewayFriction = 2.5f;
    d.autoGetVal = true;
    return d;
}

/// "" when equal, else the first differing offset and both bytes.
std::string Difference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
    // Bytes are compared before sizes, so a missing or extra field is reported at the place where
    // the files part. The size is named only when one file is the beginning of the other.
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i])
            return "byte " + std::to_string(i) + ": got " + std::to_string(actual[i]) + ", expected " +
                   std::to_string(expected[i]);
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + ", expected " + std::to_string(expected.size());
    return "";
}

// The pointer goes into the vector, so adding or removing fields makes it invalid. Callers use it
// without a null check and must therefore pass a name that is in the list.
Field* Find(std::vector<Field>& fields, std::string_view name) {
    for (Field& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

void Remove(std::vector<Field>& fields, std::string_view name) {
    std::erase_if(fields, [&](const Field& f) { return f.name == name; });
}

/// Decodes into a fresh buffer of exactly `bytes.size()` so that any read past the end is
/// caught by the address sanitizer.
bool Decode(const std::vector<uint8_t>& bytes, AllData& out, std::string& error) {
    const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    return DecodeAllData(exact, out, error);
}

// ---------------------------------------------------------------------------------------------

TEST(SaveCodec, RoundTripKeepsEveryMember) {
    AllData other = FullRecord();
    // Together with the UTC and local dates in FullRecord, this covers all three kinds.
    other.nextDailyRewardTime.kind = DateTimeKind::Unspecified;
    other.playerName = std::nullopt;
    other.userID = ""; // present but empty is not the same as absent
    const AllData records[] = {FullRecord(), other, ZeroAllData(), SmallRecord(true)};
    for (const AllData& record : records) {
        // The target starts with other values on purpose: a member that decoding forgot to write
        // would keep them and fail the comparison.
        AllData loaded = SmallRecord(false);
        std::string error;
        ASSERT_TRUE(Decode(EncodeAllData(record), loaded, error)) << error;
        EXPECT_TRUE(loaded == record) << AllDataToJson(loaded);
    }
}

TEST(SaveCodec, EncodesTheExactLayout) {
    for (bool strings : {false, true}) {
        SCOPED_TRACE(strings ? "both strings present" : "both strings absent");
        const std::vector<uint8_t> bytes = EncodeAllData(SmallRecord(strings));
        // A record type byte and four 32-bit numbers, 17 bytes in all: the id of the root object
        // (1), a header id (-1), and the major and minor version (1 and 0).
        const std::vector<uint8_t> header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
        // Stops the test before the lines below index into a file that is too short.
        ASSERT_GT(bytes.size(), 30u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17), header);
        EXPECT_EQ(bytes[17], 12); // library record
        // The end record is a single byte of type 11.
        EXPECT_EQ(bytes.back(), 11);
        // This covers the whole file, while the checks before it name the part that is wrong when
        // the start or the end is off.
        EXPECT_EQ(Difference(bytes, SmallFile(strings)), "");

        // The hand-written file decodes to the record it was written from.
        AllData loaded;
        std::string error;
        ASSERT_TRUE(Decode(SmallFile(strings), loaded, error)) << error;
        EXPECT_TRUE(loaded == SmallRecord(strings));
    }
}

// A string used twice may be stored once, with the other member holding only its id. Both members
// must then receive the full text.
TEST(SaveCodec, MemberReferenceStandsForTheSameString) {
    // userID refers back to playerName's string record...
    std::vector<Field> backwards = SmallFields(false);
    // Without strings the arrays use ids 3 to 13, so 30 and 40 are free.
    Find(backwards, "playerName")->value = Str(30, "Shared Name");
    Find(backwards, "userID")->value = Ref(30);
    // ...or playerName refers forward to a string record that follows the class record.
    std::vector<Field> forwards = SmallFields(false);
    // The target comes later in the file than the member, so a reference can be resolved only
    // after all records have been read.
    Find(forwards, "playerName")->value = Ref(40);
    Find(forwards, "userID")->value = Ref(40);

    const std::vector<uint8_t> files[] = {
        SaveFile(backwards, SmallArrays(false)),
        SaveFile(forwards, Bytes().append(SmallArrays(false)).append(Str(40, "Shared Name"))),
    };
    for (const auto& file : files) {
        AllData loaded;
        std::string error;
        ASSERT_TRUE(Decode(file, loaded, error)) << error;
        EXPECT_EQ(loaded.playerName, "Shared Name");
        EXPECT_EQ(loaded.userID, "Shared Name");
        // The extra string record must not disturb the array references, which are resolved in the
        // same way.
        EXPECT_EQ(loaded.unlockedVehicles, (std::vector<bool>{true, true}));
    }
}

TEST(SaveCodec, MatchesMembersByNameAndSkipsUnknownOnes) {
    const AllData expected = SmallRecord(true);
    std::string error;

    std::vector<Field> reversed = SmallFields(true);
    // Only the members are reversed. The arrays keep their place, as they are found by id and not
    // by position.
    std::reverse(reversed.begin(), reversed.end());
    AllData loaded;
    ASSERT_TRUE(Decode(SaveFile(reversed, SmallArrays(true)), loaded, error)) << error;
    EXPECT_TRUE(loaded == expected);

    // Members of an older or newer record, of every kind and width the reader can size.
    std::vector<Field> extra = SmallFields(true);
    // Values follow one another without separators, so even a member nobody wants must be measured
    // exactly. A width that is wrong by one byte would shift all values after it.
    const std::vector<Field> unknown = {
        {"legacyBonus", 0, 6, Bytes().u64(0x400921FB54442D18)}, // double
        {"lastLogin", 0, 13, Bytes().u64(0x8000000000000001)},  // date-time
        {"tier", 0, 2, Bytes().u8(7)},                          // byte
        {"grade", 0, 7, Bytes().raw({1, 2})},                   // int16
        {"initial", 0, 3, Bytes().raw({0xC3, 0xA9})},           // char, two UTF-8 bytes
        {"price", 0, 5, Bytes().lps("12.50")},                  // decimal
        {"playtime", 0, 12, Bytes().u64(1)},                    // time span
        {"nickname", 1, 0, Str(90, "old")},
        {"oldScores", 7, 6, Ref(91)},
        {"oldName", 1, 0, Null()},
    };
    // The unknown members go in near the front, so that most known members come after them and
    // would show any such shift.
    extra.insert(extra.begin() + 5, unknown.begin(), unknown.end());
    // The array for oldScores is put ahead of the known arrays, so the reader has to get past its
    // eight-byte elements to reach them.
    const Bytes doubles = Bytes().u8(15).i32(91).i32(1).u8(6).u64(0);
    loaded = AllData();
    ASSERT_TRUE(Decode(SaveFile(extra, Bytes().append(doubles).append(SmallArrays(true))), loaded, error)) << error;
    EXPECT_TRUE(loaded == expected) << AllDataToJson(loaded);

    // Members the file lacks stay at zero, not at the constructor's values.
    std::vector<Field> missing = SmallFields(true);
    // Only the members are removed. The array of unlockedVehicles and the string of userID differ
    // here: the string goes with its member, while the array stays in the file with nothing
    // referring to it, which must be accepted.
    for (auto name : {"goldCoins", "userID", "unlockedVehicles", "classicMode_unlockDateTime", "engineTorque"})
        Remove(missing, name);
    // A fresh record holds the constructor's values, so a decoder that left missing members alone
    // would be found out.
    loaded = AllData();
    ASSERT_TRUE(Decode(SaveFile(missing, SmallArrays(true)), loaded, error)) << error;
    AllData zeroed = expected;
    zeroed.goldCoins = 0;
    zeroed.userID = std::nullopt;
    zeroed.unlockedVehicles = {};
    zeroed.classicMode_unlockDateTime = {};
    zeroed.engineTorque = 0;
    EXPECT_TRUE(loaded == zeroed) << AllDataToJson(loaded);
}

TEST(SaveCodec, RejectsMalformedFilesWithTheOffset) {
    // Builds a file from the small record after `change` has edited its fields, with the records
    // to follow the class and the class name open to replacement. A case can thus break one thing
    // and keep the rest valid.
    auto with = [](auto change, Bytes after = SmallArrays(false), std::string_view cls = "AllData") {
        std::vector<Field> fields = SmallFields(false);
        change(fields);
        return SaveFile(fields, after, cls);
    };
    auto same = [](std::vector<Field>&) {};
    std::vector<uint8_t> badHeader = SmallFile(false);
    badHeader[9] = 2; // major version 2
    std::vector<uint8_t> stray = SmallFile(false);
    stray.push_back(0);
    std::vector<uint8_t> noEnd = SmallFile(false);
    noEnd.pop_back();
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const std::string text = "{\"goldCoins\": 100}\n";

    // `message` is only a part of the expected error, so the exact offset may vary.
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The references rely on the ids of the small record without strings: 1 is the record itself,
    // 3 the bool array unlockedLevels_Mode1 and 4 the int array levelsStars_Mode1. The count of 1
    // << 30 has only four bytes behind it, so it must be refused by comparing it with the bytes
    // left, before memory is set aside.
    const Case cases[] = {
        {"empty", {}, "empty file at byte 0"},
        {"png", png, "not a save file"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a save file"},
        {"version", badHeader, "format version 2.0 at byte 9"},
        {"class name", with(same, SmallArrays(false), "Settings"), "\"Settings\""},
        {"int stored as float", with([](auto& f) { Find(f, "goldCoins")->code = 11; }), "goldCoins is stored as float"},
        {"string stored as int", with([](auto& f) {
             *Find(f, "playerName") = {"playerName", 0, 8, Int(1)};
         }),
         "playerName is stored as int32"},
        {"array of the wrong type", with([](auto& f) { Find(f, "times_Mode1")->value = Ref(4); }),
         "holds int32 elements"},
        {"missing object", with([](auto& f) { Find(f, "rewards_Mode2")->value = Ref(77); }),
         "rewards_Mode2 refers to object 77, which the file does not contain"},
        {"array refers to a string",
         with([](auto& f) { Find(f, "unlockedVehicles")->value = Ref(50); },
              Bytes().append(SmallArrays(false)).append(Str(50, "x"))),
         "which is not an array"},
        {"string refers to an array", with([](auto& f) { Find(f, "userID")->value = Ref(3); }),
         "which is not a string"},
        {"string refers to the record", with([](auto& f) { Find(f, "userID")->value = Ref(1); }),
         "which is not a string"},
        {"negative count", with(same, Bytes().append(SmallArrays(false)).append(Bytes().u8(15).i32(60).i32(-1).u8(8))),
         "negative element count"},
        {"count past the end",
         with(same, Bytes().append(SmallArrays(false)).append(Bytes().u8(15).i32(60).i32(1 << 30).u8(8).i32(0))),
         "claims 1073741824 elements"},
        {"string length past the end", with([](auto& f) {
             // FF FF 03 decodes to 127 + 127 * 128 + 3 * 16384 = 65535, far more than the file
             // holds.
             Find(f, "playerName")->value = Bytes().u8(6).i32(3).raw({0xFF, 0xFF, 0x03});
         }),
         "claims 65535 bytes"},
        {"unknown record", with(same, Bytes().append(SmallArrays(false)).u8(7)), "unknown record type 7"},
        {"unsized member type", with([](auto& f) {
             // An unknown member can be skipped only when its width is known; here it is not, so
             // the rest of the file cannot be located.
             f.push_back({"blob", 0, 18, Bytes()});
         }),
         "cannot be read"},
        {"class-typed member", with([](auto& f) {
             f.push_back({"garage", 4, 0, Bytes()});
         }),
         "member kind 4"},
        {"duplicate id", with(same, Bytes().append(SmallArrays(false)).append(IntArray(3, {}))), "used twice"},
        {"duplicate member", with([](auto& f) { f.push_back(f.front()); }), "firstRun is declared twice"},
        {"duplicate unknown member", with([](auto& f) {
             // Names are checked for repeats even when their values would be skipped.
             f.insert(f.end(), 2, Field{"legacyBonus", 0, 8, Int(1)});
         }),
         "legacyBonus is declared twice"},
        {"date-time after the year 9999",
         with([](auto& f) { Find(f, "nextDailyRewardTime")->value = Bytes().u64(uint64_t(DateTime::maxTicks) + 1); }),
         "nextDailyRewardTime holds a date-time after the year 9999"},
        {"unknown date-time after the year 9999", with([](auto& f) {
             // All 62 tick bits are set and the kind bits are clear. The range check applies to
             // skipped date-times too.
             f.push_back({"lastLogin", 0, 13, Bytes().u64((uint64_t{1} << 62) - 1)});
         }),
         "lastLogin holds a date-time after the year 9999"},
        {"no end record", noEnd, "without an end record"},
        {"stray bytes", stray, "after the end record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Filled with known values, so that any partial write shows. Some cases fail only at the
        // very end, such as the stray byte after the end record, so the caller's record may change
        // only once the whole file has been accepted.
        AllData out = SmallRecord(true);
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(" at byte "), std::string::npos) << error;
        EXPECT_TRUE(out == SmallRecord(true)) << "a failed decode changed the record";
    }
}

TEST(SaveCodec, LargeFilesReadInLinearTimeWithinAMemoryBound) {
    // Tens of thousands of members the record lacks: read and skipped (the benchmark times it).
    AllData loaded;
    std::string error;
    ASSERT_TRUE(Decode(ManyMembersFile(60000, 42), loaded, error)) << error;
    // The known member is still found among the 60000 others.
    EXPECT_EQ(loaded.goldCoins, 42);

    // A million empty records would cost many times the file's size in memory: refused.
    EXPECT_FALSE(Decode(ManyEmptyRecordsFile(1'000'000), loaded, error));
    EXPECT_NE(error.find("more than 64 MB of memory"), std::string::npos) << error;
    // The same kind of file with 1000 records is accepted, so it is the memory needed that is
    // refused and not the empty records.
    EXPECT_TRUE(Decode(ManyEmptyRecordsFile(1000), loaded, error)) << error;
}

TEST(SaveCodec, EveryTruncationFailsCleanly) {
    for (const auto& file : {EncodeAllData(FullRecord()), SmallFile(true)}) {
        // Runs from the empty file to one byte short of the full one. Even that last prefix must
        // fail, because it lacks the end record.
        for (size_t length = 0; length < file.size(); ++length) {
            AllData out = SmallRecord(true);
            std::string error;
            const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<ptrdiff_t>(length));
            // Asserts rather than expects, so that a broken decoder stops at the first bad length
            // and does not report thousands.
            ASSERT_FALSE(Decode(prefix, out, error)) << "prefix of " << length << " bytes decoded";
            ASSERT_FALSE(error.empty());
            ASSERT_TRUE(out == SmallRecord(true)) << length;
        }
    }
}

TEST(SaveCodec, CorruptOrRandomBytesNeverCrash) {
    // A corrupted byte may still leave a readable file; it must never read out of bounds.
    const std::vector<uint8_t> file = EncodeAllData(FullRecord());
    for (size_t i = 0; i < file.size(); ++i) {
        // Three kinds of damage for each byte: all bits inverted, the largest value without the
        // top bit, and the top bit alone. The last two sit at the edge where a length byte starts
        // to announce another one.
        for (uint8_t value : {uint8_t(file[i] ^ 0xFF), uint8_t(0x7F), uint8_t(0x80)}) {
            std::vector<uint8_t> corrupt = file;
            corrupt[i] = value;
            AllData out;
            std::string error;
            // Either result is allowed, but a refusal must give a reason.
            if (!Decode(corrupt, out, error)) {
                ASSERT_FALSE(error.empty());
            }
        }
    }
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int n = 0; n < 200; ++n) {
        std::vector<uint8_t> noise(rng() % 300);
        for (auto& b : noise) b = uint8_t(rng());
        // Every second sample that is long enough gets a valid 17-byte header. Without it nearly
        // all noise would be turned away at once and the code that reads records would hardly be
        // tried.
        if (n % 2 == 0 && noise.size() >= 17) std::copy(file.begin(), file.begin() + 17, noise.begin());
        AllData out;
        std::string error;
        EXPECT_FALSE(Decode(noise, out, error));
    }
}

TEST(SaveCodec, JsonNamesEveryMemberInOrderAndReadsBackExactly) {
    AllData record = FullRecord();
    // JSON has no number for NaN, so it must appear as the string "NaN".
    record.sidewayFriction = std::numeric_limits<float>::quiet_NaN();
    const std::string dumped = AllDataToJson(record);
    // The ordered variant keeps members as written; the plain json type would sort them by name
    // and hide a wrong order.
    const auto j = nlohmann::ordered_json::parse(dumped);

    std::vector<std::string> names, expectedNames;
    for (const auto& [name, value] : j.items()) names.push_back(name);
    // The expected names come from the hand-written layout, so the JSON must list the same members
    // in the same order as the save file.
    for (const Field& f : SmallFields(false)) expectedNames.push_back(f.name);
    EXPECT_EQ(names, expectedNames);

    EXPECT_EQ(j["playerName"], *record.playerName);
    EXPECT_TRUE(j["userID"].is_null());
    EXPECT_EQ(j["nextDailyRewardTime"], (nlohmann::ordered_json{{"ticks", DateTime::maxTicks}, {"kind", "Utc"}}));
    EXPECT_EQ(j["classicMode_unlockDateTime"]["kind"], "Local");
    EXPECT_EQ(j["unlockedLevels_Mode1"].size(), 20u);
    EXPECT_EQ(j["unlockedLevels_Mode1"][2], false);
    EXPECT_EQ(j["rewards_Mode2"][3], std::numeric_limits<int>::min());
    // An empty array must stay an array and not turn into null, which is used for an absent
    // string.
    EXPECT_TRUE(j["rewards_Mode1"].is_array() && j["rewards_Mode1"].empty());
    EXPECT_EQ(j["sidewayFriction"], "NaN");

    // Floats print short and read back to the very same float.
    EXPECT_NE(dumped.find("\"soundVolume\": 0.3,"), std::string::npos) << dumped;
    // Compared bit by bit, because == would accept 0.0 for the stored -0.0. The size is asserted
    // first, as the loop indexes both lists.
    const auto& times = j["times_Mode1"];
    ASSERT_EQ(times.size(), record.times_Mode1.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(times[i].get<float>()), std::bit_cast<uint32_t>(record.times_Mode1[i]))
            << times[i];
    EXPECT_EQ(j["engineTorque"].get<float>(), 400.5f);
}

} // namespace
} // namespace vq
