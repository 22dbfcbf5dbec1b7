// The seven-day daily reward over the real menu scene, with the device clock replaced: the tiles
// of a new record, claims across day boundaries and the week's wrap, a clock set back or run to
// the calendar's end, the clock shared with the mode selection's gift, the vehicle days, the
// rewarded video for tomorrow's tile, the strip on every screen shape, and the save written at
// once. Nothing waits on the real clock.

#include "engine/platform/Console.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Constants.h"
#include "game/menus/DailyRewardListner.h"
#include "game/services/AdsManager.h"
#include "game/ui/MessageListner.h"
#include "game/ui/SafeUI.h"
#include "tests/game/menus/MenuScene.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vq {
namespace {

using namespace vq::test;
// The tests state expected times relative to this moment, for example start.AddDays(1) after a
// claim made while the clock still stands at it.
const DateTime start = clockStart;

using Texts = std::vector<std::string>;
// What Statuses() returns when the first tile is due: index 0 can be taken and the other six wait.
const Texts newWeek = {"Claim", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"};

// Each test gets its own running menu scene and a clock that moves only when the test assigns
// clockNow. The helpers look objects up by path on each call, so they keep no pointers that a
// closed panel would leave behind.
class DailyReward : public ::testing::Test {
protected:
    // The clock is replaced before the scene is built, so that whatever start-up reads is already
    // the fixed time. The record is edited afterwards, in place and before a panel opens, because
    // the panel picks its vehicles from it.
    void SetUp() override {
        clockNow = start;
        SetDateTimeClock(&FakeClock);
        menu.emplace();
        // The first vehicle is owned, as the default record has it.
        std::vector<bool>& owned = data().unlockedVehicles;
        // The tests index this list directly, so a shorter one must stop here. A fatal failure in
        // SetUp makes GoogleTest skip the test body.
        ASSERT_GE(owned.size(), 23u);
        owned.assign(owned.size(), false);
        owned[0] = true;
    }
    // The scene goes first, so that nothing in it is still running when the replaced clock is
    // taken away.
    void TearDown() override {
        menu.reset();
        SetDateTimeClock(nullptr);
    }

    AllData& data() { return menu->data(); }
    test::GameHarness& game() { return menu->game; }
    AdsManager* ads() { return AdsManager::Instance.Get(); }

    /// Opens the panel as a menu button would, and lets it start.
    DailyRewardListner* Open() {
        // Closing first makes Open() a reopen as well: tests move the clock or edit the record,
        // call it again and read a freshly started panel. A pointer from an earlier Open() must
        // not be used after this.
        Close();
        menu->shell()->Instantiate_DailyReward();
        game().RunFrames(1);
        return Panel();
    }
    DailyRewardListner* Panel() {
        GameObject* root = menu->Root("DailyReward");
        return root ? root->GetComponent<DailyRewardListner>() : nullptr;
    }
    void Close() {
        // Calls the handler directly, so it works even while the Close button is hidden because a
        // reward is waiting. The frame afterwards lets the old root disappear before a new panel
        // is looked up by the same name.
        if (DailyRewardListner* p = Panel()) p->OnPress_Close();
        game().RunFrames(1);
    }

    static std::string Card(const std::string& path) { return "Safe/Card/" + path; }
    // The index counts from 0 but the objects are named from 1: Tile(2, "Claimed") gives
    // "Safe/Card/Strip/Days/Day3/Claimed". An empty path gives the tile itself, without a trailing
    // slash.
    static std::string Tile(int index, const std::string& path) {
        return Card("Strip/Days/Day" + std::to_string(index + 1) + (path.empty() ? "" : "/" + path));
    }
    /// The panel's object at `path` below its root, shown or not.
    GameObject* Part(const std::string& path) {
        GameObject* root = menu->Root("DailyReward");
        Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // Asks for activeInHierarchy, so an object under a hidden parent counts as hidden too. A path
    // that does not exist also gives false.
    bool Shown(const std::string& path) {
        GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
    // Reads the label whether or not it is visible. A missing object or component yields a marker
    // with its path, so the failed comparison says what was not found.
    std::string TextAt(const std::string& path) {
        GameObject* go = Part(path);
        const Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    // A missing object is recorded as a test failure but does not end the test; Press() then does
    // nothing instead of following a null pointer.
    Button* ButtonOf(const std::string& name) {
        GameObject* go = Part(Card(name));
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<Button>() : nullptr;
    }
    void Press(const std::string& name) {
        if (Button* b = ButtonOf(name)) b->Click();
    }

    Texts Statuses() {
        Texts out;
        for (int i = 0; i < 7; ++i) out.push_back(TextAt(Tile(i, "Status/Label")));
        return out;
    }
    // Each flag becomes 1 or 0, so {1, 0, 0, 0, 0, 0, 0} means that only the first tile is ticked.
    std::vector<int> Ticks() {
        std::vector<int> out;
        for (int i = 0; i < 7; ++i) out.push_back(Shown(Tile(i, "Claimed")));
        return out;
    }
    std::vector<int> Highlights() {
        std::vector<int> out;
        for (int i = 0; i < 7; ++i) out.push_back(Shown(Tile(i, "ClaimNow")));
        return out;
    }
    /// What vehicle tile `index` shows: the vehicle's name, or its coins.
    std::string VehicleTile(int index) {
        // A vehicle tile must show exactly one of its two faces. Equal flags mean both or neither,
        // and the returned text then matches none of the expected values.
        if (Shown(Tile(index, "Reward/Vehicle")) == Shown(Tile(index, "Reward/Coins"))) return "<both or neither>";
        if (Shown(Tile(index, "Reward/Coins"))) return TextAt(Tile(index, "Reward/Coins/Amount"));
        const Image* picture = Part(Tile(index, "Reward/Vehicle/Frame/Picture"))->GetComponent<Image>();
        // Name and picture are joined so that one comparison catches a tile whose label and image
        // belong to different vehicles.
        return TextAt(Tile(index, "Reward/Vehicle/Name")) + " " + picture->sprite;
    }
    // The count starts at a mark taken earlier with MenuScene::Heard(), so sounds played before
    // the mark do not matter.
    int Heard(const std::string& clip, size_t from) {
        const Texts clips = test::MenuScene::OneShotsSince(from);
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    Texts Boxes() {
        Texts out;
        // A box already destroyed can still be among the roots until the frame ends, so it is
        // filtered out. The result reads "message | heading".
        for (GameObject* go : game().world.RootObjects())
            if (auto* box = go->GetComponent<MessageListner>(); box && !go->IsDestroyed())
                out.push_back(box->messageTxt->text + " | " + box->HeaderTxt->text);
        return out;
    }
    void CloseBoxes() {
        for (GameObject* go : game().world.RootObjects())
            if (go->GetComponent<MessageListner>()) game().world.Destroy(go);
        game().RunFrames(1);
    }
    // Puts the strip at a tile, counted from 0, and clears the waiting time so that this tile is
    // due at once. NewDay(6) makes the seventh tile claimable.
    void NewDay(int index) {
        data().dailyRewardDay = index;
        data().nextDailyRewardTime = {};
    }

    std::optional<test::MenuScene> menu;
};

TEST_F(DailyReward, NewRecordOffersDayOneAndAClaimPaysOnceAndIsSavedAtOnce) {
    Open();
    EXPECT_EQ(Statuses(), newWeek);
    // The label of the tile to take is cyan, that of a locked one white.
    EXPECT_EQ(Part(Tile(0, "Status/Label"))->GetComponent<Text>()->color, glm::vec4(0, 1, 1, 1));
    EXPECT_EQ(Part(Tile(1, "Status/Label"))->GetComponent<Text>()->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(Highlights(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TextAt(Tile(0, "Reward/Amount")), "50Coins");
    EXPECT_EQ(TextAt(Tile(3, "Reward/Amount")), "150Coins");
    EXPECT_EQ(TextAt(Tile(6, "Reward/Coins/Amount")), "500Coins");
    EXPECT_EQ(TextAt(Card("Coins/Amount")), "640");
    EXPECT_TRUE(Shown(Card("Claim")));
    EXPECT_FALSE(Shown(Card("Close")));
    EXPECT_FALSE(Shown(Card("Video")));
    EXPECT_TRUE(ButtonOf("Claim")->firstSelected);

    // A click and a key press in the same frame: one reward.
    const size_t heard = test::MenuScene::Heard();
    ButtonOf("Claim")->Click();
    ButtonOf("Claim")->Click();
    // 640 plus the first tile's 50, added once although the button was clicked twice.
    EXPECT_EQ(data().goldCoins, 690);
    EXPECT_EQ(data().dailyRewardDay, 1);
    EXPECT_EQ(data().nextDailyRewardTime, start.AddDays(1));
    // On disk before another frame runs: quitting now keeps the coins and forbids a second claim.
    const std::optional<AllData> saved = game().SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->goldCoins, 690);
    EXPECT_EQ(saved->dailyRewardDay, 1);
    EXPECT_EQ(saved->nextDailyRewardTime, start.AddDays(1));

    // The sounds are counted over both clicks, so a second click that paid nothing but still
    // played the fanfare would fail here.
    EXPECT_EQ(Heard("dailyrewardVocalSoundEffect", heard), 1);
    EXPECT_EQ(Heard("CheckPoint", heard), 1);
    EXPECT_NE(menu->Root("CoinsEffect"), nullptr);
    EXPECT_EQ(Statuses(), (Texts{"Claimed", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"}));
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Highlights(), (std::vector<int>(7, 0)));
    EXPECT_FALSE(Shown(Card("Claim")));
    EXPECT_TRUE(Shown(Card("Close")));
    EXPECT_TRUE(Shown(Card("Video"))) << "tomorrow's tile is a day away";
    EXPECT_EQ(TextAt(Card("Coins/Amount")), "690");
}

TEST_F(DailyReward, ClaimOnAFirstTileThatIsAVehicleDayGivesTheVehicleInstead) {
    menu->shell()->Instantiate_DailyReward();
    // Must be set between creating the panel and its first frame, in which it starts. Open() would
    // run that frame itself, so it is not used here.
    Panel()->dynamicRewardDay1 = 0;
    game().RunFrames(1);
    EXPECT_EQ(VehicleTile(2), "HATCHBACK model:Prefabs/Vehicles/02- Hatchback");
    Press("Claim");
    // The vehicle replaces the 50 coins of the first tile, so the balance stays at 640.
    EXPECT_EQ(data().goldCoins, 640);
    EXPECT_TRUE(data().unlockedVehicles[1]);
    EXPECT_EQ(data().dailyRewardDay, 1);
    EXPECT_TRUE(game().SavedRecord()->unlockedVehicles[1]);
}

TEST_F(DailyReward, NextRewardComesADayAfterTheClaimNotAMinuteBefore) {
    Open();
    Press("Claim");
    struct Case {
        int64_t after;
        bool due;
    };
    // The offsets are 23 h 59 min, one tick short of a day, and exactly a day. The early cases
    // must change nothing, so all three can follow the single claim above.
    for (const Case c : {Case{23 * hour + 59 * 60 * second, false}, Case{day - 1, false}, Case{day, true}}) {
        SCOPED_TRACE(c.after);
        clockNow = At(start.ticks + c.after);
        DailyRewardListner* panel = Open();
        EXPECT_EQ(Shown(Card("Claim")), c.due);
        EXPECT_EQ(Shown(Card("Close")), !c.due);
        EXPECT_EQ(TextAt(Tile(1, "Status/Label")), c.due ? "Claim" : "Locked");
        // Called past the button, which is hidden in the early cases, so the handler itself has to
        // refuse. In the last case this is the real claim: 690 + 75 = 765.
        panel->OnPress_Claim(); // as a stale press would
        EXPECT_EQ(data().goldCoins, c.due ? 765 : 690);
        EXPECT_EQ(data().dailyRewardDay, c.due ? 2 : 1);
        // The next wait counts from the moment of the claim, not from the time that had been
        // stored before it.
        EXPECT_EQ(data().nextDailyRewardTime, c.due ? clockNow.AddDays(1) : start.AddDays(1));
    }
}

TEST_F(DailyReward, SeventhDayStartsTheWeekAgainAndForgetsThePromisedVehicle) {
    data().unlockedVehicles[1] = true; // given on day 3
    // The number is an index into unlockedVehicles: 1 is the vehicle that day 3 showed and gave.
    // While it is kept, tile 3 goes on showing that vehicle although it is now owned.
    data().dynamicDailyRewardItemNumber1 = 1;
    NewDay(6);
    Open();
    EXPECT_EQ(Statuses(), (Texts{"Claimed", "Claimed", "Claimed", "Claimed", "Claimed", "Claimed", "Claim"}));
    EXPECT_EQ(VehicleTile(2), "HATCHBACK model:Prefabs/Vehicles/02- Hatchback") << "what day 3 gave";
    EXPECT_EQ(VehicleTile(6), "COUPE model:Prefabs/Vehicles/03- Coupe");
    Press("Claim");
    EXPECT_TRUE(data().unlockedVehicles[2]);
    EXPECT_EQ(data().goldCoins, 640);
    // The index wraps from 6 to 0 rather than going on to 7.
    EXPECT_EQ(data().dailyRewardDay, 0);
    // The new week promises the next vehicle still locked.
    EXPECT_EQ(data().dynamicDailyRewardItemNumber1, 3);
    // Even the new week's first tile is locked, because the claim just made started another day of
    // waiting.
    EXPECT_EQ(Statuses(), Texts(7, "Locked"));
    EXPECT_EQ(Ticks(), std::vector<int>(7, 0)) << "last week's ticks are gone";
    EXPECT_TRUE(Shown(Card("Video"))) << "the new week's first tile may be taken early";

    clockNow = At(start.ticks + day);
    Open();
    EXPECT_EQ(Statuses(), newWeek);
    EXPECT_EQ(VehicleTile(2), "RANGER model:Prefabs/Vehicles/04- Ranger");
    EXPECT_EQ(VehicleTile(6), "ROADSTER model:Prefabs/Vehicles/05- Roadster");
}

TEST_F(DailyReward, ClockSetBackOrAtTheCalendarsEndPaysNothingExtra) {
    Open();
    Press("Claim");
    // With a video ready, only the distance to the next reward can be what keeps the early claim
    // away.
    ads()->CanShowRewarded = true;
    // Set back: the next time stays where the claim put it, and nothing is offered early.
    for (const int64_t at : {start.ticks - 3 * day, start.ticks - second, int64_t{0}}) {
        SCOPED_TRACE(at);
        // After the claim the next time is start plus one day, so these clocks stand four days,
        // one day and one second, and far more than a day before it.
        clockNow = At(at);
        DailyRewardListner* panel = Open();
        EXPECT_FALSE(Shown(Card("Claim")));
        EXPECT_FALSE(Shown(Card("Video"))) << "more than a day away";
        // Both handlers are called directly, because hidden buttons alone would not prove that
        // nothing can be paid.
        panel->OnPress_Claim();
        panel->OnPress_WatchVideo();
        EXPECT_EQ(data().goldCoins, 690);
        EXPECT_EQ(data().dailyRewardDay, 1);
        EXPECT_EQ(data().nextDailyRewardTime, start.AddDays(1));
    }

    // A next time absurdly far ahead: a plain wait, no overflow.
    clockNow = start;
    data().nextDailyRewardTime = At(DateTime::maxTicks - 1);
    Open();
    EXPECT_FALSE(Shown(Card("Claim")));
    EXPECT_FALSE(Shown(Card("Video")));

    // A clock at the calendar's end: one claim, then never again.
    data().nextDailyRewardTime = {};
    // One hour before the last representable time, a full day cannot be added; the stored next
    // time has to stop at maxTicks instead of overflowing.
    clockNow = At(DateTime::maxTicks - hour);
    ads()->CanShowRewarded = false;
    Open();
    Press("Claim");
    // The strip still stands at the second tile from the first claim, so this pays 75: 690 + 75 =
    // 765.
    EXPECT_EQ(data().goldCoins, 765);
    EXPECT_EQ(data().nextDailyRewardTime.ticks, DateTime::maxTicks);
    // At maxTicks the clock has reached the stored next time. If that counted as due, every press
    // would store the same limit again and pay again.
    for (const int64_t at : {DateTime::maxTicks, INT64_MAX}) {
        clockNow = At(at);
        Open()->OnPress_Claim();
        EXPECT_FALSE(Shown(Card("Claim")));
        EXPECT_EQ(data().goldCoins, 765);
    }
}

TEST_F(DailyReward, ModeSelectionGiftAndThisPanelShareOneClock) {
    // The gift first: the panel has nothing to claim for a day.
    menu->switcher()->ShowUI(1);
    game().RunFrames(1);
    menu->Press("Menu/ModeSelection/Safe/DailyGift");
    // The gift's size is not fixed here, so the later checks build on the balance read after it.
    const int afterGift = data().goldCoins;
    EXPECT_GT(afterGift, 640);
    EXPECT_EQ(game().SavedRecord()->goldCoins, afterGift) << "the gift is saved at once too";
    DailyRewardListner* panel = Open();
    EXPECT_FALSE(Shown(Card("Claim")));
    panel->OnPress_Claim();
    EXPECT_EQ(data().goldCoins, afterGift);
    EXPECT_EQ(data().dailyRewardDay, 0) << "the gift does not move the strip on";

    // A day later the panel first: the gift is refused for a day.
    clockNow = At(start.ticks + day);
    Open();
    Press("Claim");
    // The gift left the strip at index 0, so the panel pays the first tile's 50 and not the
    // second's 75.
    EXPECT_EQ(data().goldCoins, afterGift + 50);
    Close();
    menu->Press("Menu/ModeSelection/Safe/DailyGift");
    EXPECT_EQ(data().goldCoins, afterGift + 50);
    ASSERT_EQ(Boxes().size(), 1u);
    // The clock has not moved since the claim, so the whole day is still to wait.
    EXPECT_EQ(Boxes()[0], "SORRY | Next reward will be available in  24H 0M 0S");
}

TEST_F(DailyReward, VehicleDaysGiveTheVehicleTheyShowAndCoinsOnceEveryVehicleIsOwned) {
    Open();
    EXPECT_EQ(VehicleTile(2), "HATCHBACK model:Prefabs/Vehicles/02- Hatchback");
    EXPECT_EQ(VehicleTile(6), "COUPE model:Prefabs/Vehicles/03- Coupe");
    // Opening the panel is enough to store the promise in the record; no claim has been made yet.
    EXPECT_EQ(data().dynamicDailyRewardItemNumber1, 1);

    // The promised vehicle bought in the garage before its day: the day gives the next one.
    data().unlockedVehicles[1] = true;
    // Vehicle 1 becomes owned behind the panel's back, so the stored promise is out of date. On
    // reopening, day 3 moves on to vehicle 2 and day 7 to vehicle 3, so the two days never promise
    // the same one.
    NewDay(2);
    Open();
    EXPECT_EQ(VehicleTile(2), "COUPE model:Prefabs/Vehicles/03- Coupe");
    EXPECT_EQ(VehicleTile(6), "RANGER model:Prefabs/Vehicles/04- Ranger");
    Press("Claim");
    EXPECT_TRUE(data().unlockedVehicles[2]);
    EXPECT_EQ(data().goldCoins, 640);
    EXPECT_EQ(VehicleTile(2), "COUPE model:Prefabs/Vehicles/03- Coupe") << "what it gave";
    EXPECT_EQ(VehicleTile(6), "RANGER model:Prefabs/Vehicles/04- Ranger");

    // Every vehicle owned: both vehicle days show and pay their coins.
    data().unlockedVehicles.assign(data().unlockedVehicles.size(), true);
    // No tile holds a vehicle any more, so the two claims pay what the tiles show: 640 becomes
    // 740, then 1240.
    int coins = data().goldCoins;
    for (const int d : {2, 6}) {
        SCOPED_TRACE(d);
        NewDay(d);
        DailyRewardListner* panel = Open();
        EXPECT_FALSE(panel->hasDynamicReward);
        EXPECT_EQ(VehicleTile(2), "100Coins");
        EXPECT_EQ(VehicleTile(6), "500Coins");
        Press("Claim");
        coins += Constants::dailyReward[static_cast<size_t>(d)];
        EXPECT_EQ(data().goldCoins, coins);
    }
}

TEST_F(DailyReward, VideoTakesTomorrowsTileEarlyButNeverTheLastOne) {
    Open();
    Press("Claim");
    ASSERT_TRUE(Shown(Card("Video")));
    // With no video to show, the press must explain itself in a box and leave both the day and the
    // coins alone.
    ads()->CanShowRewarded = false;
    Press("Video");
    EXPECT_EQ(Boxes(), Texts{"Rewarded Ad not available. Please try again later. | Message"});
    EXPECT_EQ(data().dailyRewardDay, 1);
    EXPECT_EQ(data().goldCoins, 690);
    CloseBoxes();

    // Tile by tile up to the last day; two presses in one frame take one tile.
    int coins = 690;
    // The clock stands still throughout, so these tiles are gained through videos alone. The index
    // runs from 1 to 5, which leaves the strip on index 6, the last tile.
    for (int tile = 1; tile <= 5; ++tile) {
        SCOPED_TRACE(tile);
        ASSERT_TRUE(Shown(Card("Video")));
        // Showing a video uses up the ready flag, so it has to be set again for each tile.
        ads()->CanShowRewarded = true;
        ButtonOf("Video")->Click();
        ButtonOf("Video")->Click();
        // Index 2 is the vehicle day and adds no coins; the balance goes 690, 765, 765, 915 over
        // the first three videos.
        if (tile != 2) coins += Constants::dailyReward[static_cast<size_t>(tile)];
        EXPECT_EQ(data().dailyRewardDay, tile + 1);
        EXPECT_EQ(data().goldCoins, coins);
        EXPECT_FALSE(ads()->CanShowRewarded) << "the video was shown";
        EXPECT_EQ(game().SavedRecord()->dailyRewardDay, tile + 1);
        CloseBoxes();
    }
    EXPECT_TRUE(data().unlockedVehicles[1]) << "day 3 gave its vehicle";
    EXPECT_FALSE(Shown(Card("Video"))) << "no video for the last tile";
    ads()->CanShowRewarded = true;
    // The video is ready and the handler is called directly, so the refusal must come from the
    // rule about the last tile.
    Panel()->OnPress_WatchVideo();
    EXPECT_EQ(data().dailyRewardDay, 6);
    // Reopening an hour later must not bring the button back: the seventh tile can only be waited
    // for.
    clockNow = At(start.ticks + hour);
    Open();
    EXPECT_FALSE(Shown(Card("Video")));
    EXPECT_FALSE(Shown(Card("Claim")));
}

TEST_F(DailyReward, StripShowsTheTileToTakeOnEveryScreenShape) {
    struct Shape {
        int width, height;
        glm::vec4 insets;
    };
    const std::vector<Shape> shapes = {{1280, 720, {}}, {1024, 768, {}}, {2340, 1080, {120, 0, 0, 40}}};
    UiSystem ui;
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE("day index " + std::to_string(d));
        NewDay(d);
        Open();
        // The late days open shifted by whole tiles, the others at the strip's start.
        const RectTransform* strip = Part(Card("Strip/Days"))->GetComponent<RectTransform>();
        // One tile step is 367 units, so index 5 opens at -1835 and index 6 at -2202.
        EXPECT_FLOAT_EQ(strip->anchoredPosition.x, d > 4 ? -367.0f * static_cast<float>(d) : 0.0f);
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            // The order matters: size and insets first, then the SafeUI panels adapt to them, then
            // the layout is computed, and only then are the rectangles read.
            Screen::SetSize(s.width, s.height);
            Screen::SetCutOutInsets(s.insets);
            for (SafeUI* safe : game().world.FindObjectsOfType<SafeUI>()) safe->Refresh();
            ui.Layout(game().world, {s.width, s.height});
            const Rect view = ui.RectOf(Part(Card("Strip")));
            const glm::vec4 area = Screen::safeArea();
            const Rect safe{area.x, area.y, area.z, area.w};
            // Today's tile and, on the late days, every tile after it.
            for (int shown = d; shown < (d > 4 ? 7 : d + 1); ++shown) {
                const Rect tile = ui.RectOf(Part(Tile(shown, "")));
                // Cuts the tile down to what lies inside both the strip's window and the safe
                // area. If that is as large as the tile, to within half a pixel, nothing of it is
                // hidden.
                const Rect seen = tile.Intersect(view).Intersect(safe);
                EXPECT_NEAR(seen.width, tile.width, 0.5f) << "tile " << shown + 1;
                EXPECT_NEAR(seen.height, tile.height, 0.5f) << "tile " << shown + 1;
            }
            for (const char* button : {"Claim", "Shop"}) {
                const Rect r = ui.RectOf(Part(Card(button)));
                EXPECT_NEAR(r.Intersect(safe).width, r.width, 0.5f) << button;
            }
        }
        // The screen settings are global, so they are put back before the next day opens and
        // before other tests run.
        Screen::SetSize(1280, 720);
        Screen::SetCutOutInsets({});
    }
}

TEST_F(DailyReward, DayOutsideTheCycleStartsItAgain) {
    // The capture has to exist before the panel opens, since the message is logged while it opens.
    ConsoleCapture console;
    NewDay(9);
    Open();
    EXPECT_TRUE(console.Contains("daily reward day 9 is outside the seven-day cycle"));
    EXPECT_EQ(Statuses(), newWeek);
    Press("Claim");
    EXPECT_EQ(data().goldCoins, 690);
    // The index 9 is treated as 0, so the claim pays 50 and moves on to 1, not to 10.
    EXPECT_EQ(data().dailyRewardDay, 1);
}

TEST_F(DailyReward, CloseShopAndTheBackKey) {
    Open();
    Press("Shop");
    game().RunFrames(1);
    EXPECT_EQ(menu->Root("DailyReward"), nullptr);
    EXPECT_NE(menu->Root("Store"), nullptr);
    // The store lies open after the Shop press; it is removed so that the Escape below meets the
    // reward panel alone.
    game().world.Destroy(menu->Root("Store"));
    game().RunFrames(1);

    Open();
    // While a reward is waiting the Close button is hidden, so the back key is the way out without
    // claiming. The day index must stay at 0.
    menu->Key(KeyCode::Escape);
    EXPECT_EQ(menu->Root("DailyReward"), nullptr) << "Escape leaves with the reward still there";
    EXPECT_EQ(data().dailyRewardDay, 0);
    Open();
    Press("Claim");
    // Marked after the claim, so that the claim's own sounds are left out of the count for Close.
    const size_t heard = test::MenuScene::Heard();
    Press("Close");
    game().RunFrames(1);
    EXPECT_EQ(menu->Root("DailyReward"), nullptr);
    EXPECT_EQ(Heard("Back_From_Menu", heard) + Heard("buttonPress", heard), 0) << "Close makes no sound";
}

} // namespace
} // namespace vq
