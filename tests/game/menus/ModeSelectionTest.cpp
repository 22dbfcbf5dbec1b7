// The mode selection in the real menu scene, with the device clock replaced: the countdown text,
// STUNT's lock (48 hours, 8 RAMP levels, three daily rewards), the daily gift, the buttons and
// the cards' motion. Nothing waits on the real clock.

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Console.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/core/UIManager.h"
#include "game/menus/ModeSelectionListner.h"
#include "game/ui/MessageListner.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq {
namespace {

using namespace vq::test;
// These tests drive the mode selection panel with a device clock that moves only when a test sets
// clockNow. The fixture launches the game from a known save, and the tests set the clock or the
// live record, show the panel, press its buttons and read its texts, the record and the message
// boxes. The panel decides on unlocking when it is shown, while its once-a-second refresh only
// updates the countdown. That is why tests hide and show it again to get a new decision, and close
// the boxes between passes so that old ones aren't counted. Every span is measured against this
// fixed start time.
const DateTime start = clockStart;

// CountdownString() takes the target time first and the present second, and is static, so these
// cases need no running scene.
TEST(ModeSelectionCountdown, SpansReadAsWholeHoursMinutesAndSecondsAndGoNegativeOncePassed) {
    struct Case {
        int64_t span;
        const char* text;
    };
    // There is no field for days: 3 days and 1 hour read as 73H. Parts are cut towards zero, and
    // in a passed time each nonzero part carries its own minus sign, so 3 seconds late is "0H 0M
    // -3S".
    const std::vector<Case> cases = {
        {47 * hour + 5 * 60 * second + 9 * second, "47H 5M 9S"},
        {0, "0H 0M 0S"},
        {second - 1, "0H 0M 0S"}, // parts of a second do not count
        {59 * second + second / 2, "0H 0M 59S"},
        {-3 * second, "0H 0M -3S"},
        {-(1 * hour + 2 * 60 * second + 3 * second), "-1H -2M -3S"},
        {3 * day + hour, "73H 0M 0S"},
        {24 * hour, "24H 0M 0S"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModeSelectionListner::CountdownString(At(start.ticks + c.span), start), c.text) << c.span;

    // Across the whole calendar, both ways, and spans that would overflow 64 bits.
    EXPECT_EQ(ModeSelectionListner::CountdownString(At(DateTime::maxTicks), At(0)), "87649415H 59M 59S");
    // Swapping the ends must mirror the text exactly. The full calendar is less than a second
    // short of 87649416 hours, hence 59M 59S.
    EXPECT_EQ(ModeSelectionListner::CountdownString(At(0), At(DateTime::maxTicks)), "-87649415H -59M -59S");
    // The plain difference of these ticks doesn't fit in 64 bits; wrapped round, it would be -1
    // tick and read "0H 0M 0S". Times outside the calendar must instead give the same text as its
    // two ends.
    EXPECT_EQ(ModeSelectionListner::CountdownString(At(INT64_MAX), At(INT64_MIN)), "87649415H 59M 59S");
    EXPECT_EQ(ModeSelectionListner::CountdownString(At(INT64_MIN), At(INT64_MAX)), "-87649415H -59M -59S");
}

// GoogleTest builds a new fixture for each test, so every test starts with its own game, 1000
// coins and a locked STUNT mode. The menu and panel pointers refer to objects of the game's world
// and are good only as long as those live.
class ModeSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock and the silent audio go in before the launch, so that the start-up already
        // runs on them. The save must also be written first, since the launch reads it.
        clockNow = start;
        SetDateTimeClock(&FakeClock);
        Audio::UseNullBackend();
        AllData record;
        record.firstRun = false;
        record.goldCoins = 1000;
        // Two days after start, so an untouched clock shows "48H 0M 0S".
        record.classicMode_unlockDateTime = At(start.ticks + 2 * day);
        game.WriteSave(record);
        game.Launch();
        game.RunUntil(4.5);
        GameObject* root = game.world.Find("Menu");
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use menu
        // and panel without checking them.
        ASSERT_NE(root, nullptr);
        menu = root->GetComponent<UIManager>();
        Transform* found = root->transform()->Find("ModeSelection");
        ASSERT_NE(found, nullptr);
        panel = found->gameObject();
        // The panel has to begin hidden, or the first Show() would not be a real opening and its
        // checks on being shown would not run.
        ASSERT_FALSE(panel->activeSelf());
    }
    // Takes the fake clock out again, so that later tests in the same program don't read a
    // leftover clockNow.
    void TearDown() override { SetDateTimeClock(nullptr); }

    AllData& data() { return ToolsManager::DB()->allData; }
    // Panel 1 is the mode selection; Hide() goes to panel 0 instead. In the checks below, 2 is the
    // levels and 3 the shop.
    void Show() {
        menu->ShowUI(1);
        game.RunFrames(1);
    }
    void Hide() {
        menu->ShowUI(0);
        game.RunFrames(1);
    }
    /// Moves the device clock on and lets the panel's once-a-second refresh catch up.
    void Wait(int64_t ticks) {
        clockNow = At(clockNow.ticks + ticks);
        // The game's own time is separate from the device clock. Running 1.1 seconds of it passes
        // at least one refresh while clockNow stands still, so the text matches the time set above
        // exactly.
        game.RunUntil(game.world.time.unscaledTime + 1.1);
    }
    std::string TextAt(const std::string& path) {
        GameObject* go = Part(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        // A missing object or text gives a marker with its path, so the comparison fails with a
        // readable message instead of a null pointer.
        return t ? t->text : "<missing " + path + ">";
    }
    void Press(const std::string& name) {
        GameObject* go = Part(name);
        // A fatal check inside a helper leaves only the helper. The test itself goes on, without
        // the click.
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Click();
    }
    /// An object of the panel under Safe, shown or not.
    GameObject* Part(const std::string& path) {
        Transform* t = panel->transform()->Find("Safe/" + path);
        return t ? t->gameObject() : nullptr;
    }
    bool LockShown() { return Part("Mode2/Lock")->activeSelf(); }
    /// The texts of the open boxes of one kind ("Message", "ModeLockedMessage"): message | heading.
    std::vector<std::string> Boxes(const std::string& name) {
        std::vector<std::string> out;
        for (GameObject* go : game.world.RootObjects())
            if (go->name == name && !go->IsDestroyed())
                if (auto* box = go->GetComponent<MessageListner>())
                    out.push_back(box->messageTxt->text + " | " + box->HeaderTxt->text);
        return out;
    }
    void CloseBoxes() {
        for (GameObject* go : game.world.RootObjects())
            if (go->GetComponent<MessageListner>()) game.world.Destroy(go);
        game.RunFrames(1);
    }
    int Heard(const std::string& clip, size_t from) {
        const auto& events = Audio::Recorder()->events;
        // Counts events of every kind that carry this clip, not only one-shots, starting at the
        // mark the caller took.
        return static_cast<int>(std::count_if(events.begin() + static_cast<long>(from), events.end(),
                                              [&](const AudioEvent& e) { return e.clip == clip; }));
    }
    Animation* GiftAnimation() { return Part("DailyGift/Gift")->GetComponent<Animation>(); }

    test::GameHarness game;
    UIManager* menu = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(ModeSelection, StuntOpensByTimeAtTheMomentNotASecondBefore) {
    for (int64_t offset : {-second, int64_t{0}, second}) {
        SCOPED_TRACE(offset);
        // The pass at offset 0 opens the mode, so the flag is reset or the next pass would start
        // open.
        data().mode2Unlocked = false;
        clockNow = At(data().classicMode_unlockDateTime.ticks + offset);
        Show();
        // The exact moment already counts as passed: at -1 second the lock shows "0H 0M 1S", at 0
        // the mode is open.
        const bool open = offset >= 0;
        EXPECT_EQ(data().mode2Unlocked, open);
        EXPECT_EQ(LockShown(), !open);
        const auto boxes = Boxes("Message");
        if (open) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "You have unlocked After 48 HoursSTUNT Mode. | Congratulations");
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(TextAt("Mode2/Lock/LockBar/Time"), "0H 0M 1S");
        }
        // The first message is closed before the panel is shown again, so a count of zero below
        // means that no new one came.
        CloseBoxes();
        Hide();
        // Once open it stays open, with no second message.
        Show();
        EXPECT_EQ(Boxes("Message").size(), 0u);
        Hide();
    }
}

TEST_F(ModeSelection, CountdownLeftOpenRunsIntoNegativesUntilThePanelIsShownAgain) {
    clockNow = At(data().classicMode_unlockDateTime.ticks - 2 * second);
    Show();
    EXPECT_EQ(TextAt("Mode2/Lock/LockBar/Time"), "0H 0M 2S");
    // From 2 seconds before the time, 5 seconds on is 3 seconds past it, hence "-3S".
    Wait(5 * second);
    EXPECT_EQ(TextAt("Mode2/Lock/LockBar/Time"), "0H 0M -3S");
    // The refresh moves the text but doesn't unlock. Only showing the panel again opens the mode
    // and brings the one message.
    EXPECT_FALSE(data().mode2Unlocked);
    EXPECT_TRUE(LockShown());
    Hide();
    Show();
    EXPECT_TRUE(data().mode2Unlocked);
    EXPECT_FALSE(LockShown());
    EXPECT_EQ(Boxes("Message").size(), 1u);
}

TEST_F(ModeSelection, ClockSetBackOrToTheCalendarsEndNeverBreaksTheLock) {
    // Set back to the first day of the calendar: still locked, a long but plain countdown.
    clockNow = At(0);
    Show();
    EXPECT_FALSE(data().mode2Unlocked);
    const std::string far = TextAt("Mode2/Lock/LockBar/Time");
    EXPECT_EQ(far, ModeSelectionListner::CountdownString(data().classicMode_unlockDateTime, At(0)));
    // The text above is compared with the same function that makes it, so its length is checked as
    // well. The longest positive countdown, "87649415H 59M 59S", has 17 characters, while its
    // negative twin has 20 and would fail.
    EXPECT_LT(far.size(), 20u);
    // Hidden first, so that the next Show() is a new opening and decides on the lock again.
    Hide();
    // At the calendar's last tick the time has passed: open, no overflow on the way.
    clockNow = At(DateTime::maxTicks);
    Show();
    EXPECT_TRUE(data().mode2Unlocked);
}

TEST_F(ModeSelection, EightCompletedRampLevelsOpenStuntSevenDoNot) {
    for (int completed : {7, 8}) {
        SCOPED_TRACE(completed);
        data().mode2Unlocked = false;
        // All flags are cleared first, so the number of completed levels is exactly 7 or 8
        // whatever the earlier pass left.
        std::fill(data().completedLevels_Mode1.begin(), data().completedLevels_Mode1.end(), false);
        for (int i = 0; i < completed; ++i) data().completedLevels_Mode1[static_cast<size_t>(i)] = true;
        Show();
        EXPECT_EQ(data().mode2Unlocked, completed >= 8);
        EXPECT_EQ(LockShown(), completed < 8);
        const auto boxes = Boxes("Message");
        if (completed >= 8) {
            ASSERT_EQ(boxes.size(), 1u);
            // The clock still stands 48 hours before the time, so only the levels can open the
            // mode here. The message differs from the one for the time, which shows the two ways
            // apart.
            EXPECT_EQ(boxes[0], "You have unlocked STUNT Mode. | Congratulations");
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(TextAt("Mode2/Lock/LockBar/Time"), "48H 0M 0S");
        }
        CloseBoxes();
        Hide();
    }
}

TEST_F(ModeSelection, StuntButtonOpensTheLevelsWhenOpenOrAfterThreeRewardsAndOtherwiseExplains) {
    struct Case {
        bool unlocked;
        int rewardDay;
        bool advances;
    };
    // The second and third cases differ only in the reward day, which puts the limit at three: day
    // 3 leads on, day 2 gets the explanation.
    for (const Case c : {Case{true, 0, true}, Case{false, 3, true}, Case{false, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " day " + std::to_string(c.rewardDay));
        data().mode2Unlocked = c.unlocked;
        data().dailyRewardDay = c.rewardDay;
        data().lastSelectedGameMode = 0;
        Show();
        // Set by hand so that an advancing press can be seen to clear it. Likewise
        // lastSelectedGameMode starts at 0, so the 1 below must come from the press.
        menu->directShowingShop = true;
        const size_t heard = Audio::Recorder()->events.size();
        Press("Mode2");
        game.RunFrames(1);
        // The click sound plays exactly once in every case, a refused press included.
        EXPECT_EQ(Heard("Menu_Enter", heard), 1);
        EXPECT_EQ(data().mode2Unlocked, c.unlocked) << "three rewards open the way, not the mode";
        if (c.advances) {
            EXPECT_EQ(data().lastSelectedGameMode, 1);
            EXPECT_EQ(menu->curUiIndex, 2);
            EXPECT_FALSE(menu->directShowingShop);
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_TRUE(Boxes("ModeLockedMessage").empty());
        } else {
            EXPECT_EQ(data().lastSelectedGameMode, 0);
            EXPECT_EQ(menu->curUiIndex, 1);
            const auto boxes = Boxes("ModeLockedMessage");
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0],
                      "Mode 2 is locked. Complete 8 levels of Orvanta to unlock this mode or After 48 hours. | LOCKED");
        }
        CloseBoxes();
        Hide();
    }
}

TEST_F(ModeSelection, RampArenaShopAndBackButtons) {
    data().levelsStars_Mode1.assign(20, 2);
    data().unlockedLevels_Mode1.assign(20, false);
    // All 20 levels hold 2 stars but only 3 are open, so the panel must show 3 * 2 = 6 out of 20 *
    // 3 = 60. Counting the locked ones too would give 40/60.
    for (size_t i = 0; i < 3; ++i) data().unlockedLevels_Mode1[i] = true;
    Show();
    EXPECT_TRUE(Part("Mode1")->GetComponent<Button>()->firstSelected);
    EXPECT_EQ(TextAt("Coins/Amount"), "1000");
    EXPECT_EQ(TextAt("Mode1/Stars"), "6/60") << "the stars of the open RAMP levels";

    // Starts on another mode, so the 0 below proves that the press wrote it.
    data().lastSelectedGameMode = 1;
    Press("Mode1");
    EXPECT_EQ(data().lastSelectedGameMode, 0);
    EXPECT_EQ(menu->curUiIndex, 2);

    Show();
    menu->directShowingShop = true;
    Press("Mode3");
    game.RunFrames(1);
    // The choice is recorded and the shop flag cleared even though the panel stays where it is.
    EXPECT_EQ(data().lastSelectedGameMode, 2);
    EXPECT_FALSE(menu->directShowingShop);
    EXPECT_EQ(menu->curUiIndex, 1) << "a mode without levels goes nowhere";
    ASSERT_EQ(Boxes("ModeLockedMessage").size(), 1u);
    EXPECT_NE(Boxes("ModeLockedMessage")[0].find("| COMING SOON"), std::string::npos);

    // Escape is for the box on top, not for the panel under it.
    Input::QueueKey(KeyCode::Escape, true);
    game.RunFrames(1);
    Input::QueueKey(KeyCode::Escape, false);
    game.RunFrames(1);
    EXPECT_EQ(menu->curUiIndex, 1);
    CloseBoxes();

    Press("Shop");
    game.RunFrames(1);
    EXPECT_TRUE(menu->directShowingShop);
    EXPECT_EQ(menu->curUiIndex, 3);
    EXPECT_NE(game.world.Find("FakeLoading"), nullptr);

    menu->ShowUI(1);
    game.RunFrames(2);
    // The box is closed now, so the same key reaches the panel and leads back to panel 0, with its
    // own sound.
    const size_t heard = Audio::Recorder()->events.size();
    Input::QueueKey(KeyCode::Escape, true);
    game.RunFrames(1);
    Input::QueueKey(KeyCode::Escape, false);
    game.RunFrames(1);
    EXPECT_EQ(menu->curUiIndex, 0);
    EXPECT_EQ(Heard("Back_From_Menu", heard), 1);
}

TEST_F(ModeSelection, GiftPaysOnceADayAndRefusesEarlierClaimsWhateverTheClockDoes) {
    // A new record: the gift waits at once.
    Show();
    EXPECT_EQ(TextAt("DailyGift/Time"), "Your Gift");
    EXPECT_TRUE(GiftAnimation()->IsPlaying());

    ConsoleCapture console;
    size_t heard = Audio::Recorder()->events.size();
    Press("DailyGift");
    // The table may pay any of its amounts, so the test works out what was paid from the 1000
    // coins of the save and only asks that it be one of them.
    const int paid = data().goldCoins - 1000;
    EXPECT_NE(std::find(Constants::dailyReward.begin(), Constants::dailyReward.end(), paid),
              Constants::dailyReward.end())
        << paid;
    EXPECT_EQ(TextAt("Coins/Amount"), std::to_string(data().goldCoins));
    EXPECT_EQ(data().nextDailyRewardTime, start.AddDays(1));
    // Either sign is enough: the effect object in the world, or a console line that names its
    // asset.
    EXPECT_TRUE(game.world.Find("CoinsEffect") || console.Contains("UI/CoinsEffect")) << "the coin effect was asked";
    EXPECT_EQ(Heard("dailyrewardVocalSoundEffect", heard), 1);
    EXPECT_EQ(Heard("CheckPoint", heard), 1);
    EXPECT_FALSE(GiftAnimation()->IsPlaying());
    // Read without a frame in between, so the press itself must stop the gift's motion and start
    // the new countdown.
    EXPECT_EQ(TextAt("DailyGift/Time"), "24H 0M 0S");
    EXPECT_TRUE(Boxes("Message").empty());

    // At once again, a second before the day is up, and with the clock set back: refused, with
    // the time left as of the press.
    const int balance = data().goldCoins;
    struct Try {
        int64_t at;
        const char* heading;
    };
    // The next gift is due at start + 1 day. A clock set 3 days back therefore leaves 1 + 3 days,
    // or 96 hours: going back only lengthens the wait.
    for (const Try t : {Try{start.ticks, "Next reward will be available in  24H 0M 0S"},
                        Try{start.ticks + day - second, "Next reward will be available in  0H 0M 1S"},
                        Try{start.ticks - 3 * day, "Next reward will be available in  96H 0M 0S"}}) {
        clockNow = At(t.at);
        Press("DailyGift");
        ASSERT_EQ(Boxes("Message").size(), 1u);
        EXPECT_EQ(Boxes("Message")[0], std::string("SORRY | ") + t.heading);
        EXPECT_EQ(data().goldCoins, balance);
        // A refused press must not move the due time either, or repeated presses would push the
        // gift further away.
        EXPECT_EQ(data().nextDailyRewardTime, start.AddDays(1));
        CloseBoxes();
    }

    // The countdown ticks while shown; the gift waits again when the panel comes back at its time.
    clockNow = At(start.ticks + day - 2 * second);
    // The clock is already set, so Wait(0) only gives the refresh time to run.
    Wait(0);
    EXPECT_EQ(TextAt("DailyGift/Time"), "0H 0M 2S");
    Hide();
    // Exactly at the due time the gift is ready again, and the next one falls a day after this
    // claim, at start + 2 days.
    clockNow = start.AddDays(1);
    Show();
    EXPECT_EQ(TextAt("DailyGift/Time"), "Your Gift");
    EXPECT_TRUE(GiftAnimation()->IsPlaying());
    heard = Audio::Recorder()->events.size();
    Press("DailyGift");
    EXPECT_GT(data().goldCoins, balance);
    EXPECT_EQ(data().nextDailyRewardTime, start.AddDays(2));
}

TEST_F(ModeSelection, GiftOnAClockAtTheCalendarsEndPaysOnceAndStopsThere) {
    clockNow = At(DateTime::maxTicks - hour);
    Show();
    Press("DailyGift");
    const int balance = data().goldCoins;
    EXPECT_GT(balance, 1000);
    EXPECT_EQ(data().nextDailyRewardTime.ticks, DateTime::maxTicks) << "a day later stops at the end";
    // The due time is held at the calendar's last tick, one hour away, and not a full day.
    EXPECT_EQ(TextAt("DailyGift/Time"), "1H 0M 0S");
    // At the last tick the due time equals the present, which would normally pay. Since it can't
    // move any further, each press would pay again, so both this tick and one beyond the calendar
    // must be refused.
    for (int64_t at : {DateTime::maxTicks, INT64_MAX}) {
        clockNow = At(at);
        Press("DailyGift");
        EXPECT_EQ(data().goldCoins, balance) << at;
        CloseBoxes();
    }
    Hide();
    Show();
    // Opening the panel again must not offer the gift either, with the clock still past the end.
    EXPECT_NE(TextAt("DailyGift/Time"), "Your Gift");
}

TEST_F(ModeSelection, CardsOpenWhenShownFoldWhenHiddenAndStopWhenDestroyed) {
    RectTransform* card = Part("Mode2")->GetComponent<RectTransform>();
    Show();
    // One second is enough for the opening to finish, so the sizes below are the resting ones.
    // Folding gets 0.3 seconds and must end at width 1 and scale 0 although the panel was hidden.
    game.RunUntil(game.world.time.unscaledTime + 1);
    EXPECT_FLOAT_EQ(card->sizeDelta.x, 420);
    EXPECT_FLOAT_EQ(card->sizeDelta.y, 750);
    EXPECT_FLOAT_EQ(card->transform()->localScale.x, 1);
    Hide();
    game.RunUntil(game.world.time.unscaledTime + 0.3);
    EXPECT_FLOAT_EQ(card->sizeDelta.x, 1);
    EXPECT_FLOAT_EQ(card->transform()->localScale.x, 0);

    Show();
    // Five frames in, the card must be between folded and open, which proves that a motion is
    // running when the panel is destroyed below.
    game.RunFrames(5);
    const float opening = card->sizeDelta.x;
    EXPECT_GT(opening, 1);
    EXPECT_LT(opening, 420);
    ConsoleCapture console;
    game.world.Destroy(panel);
    // These frames give a motion left behind the chance to run on the destroyed card. The console
    // must stay empty, and card must not be used from here on.
    game.RunFrames(30);
    EXPECT_EQ(game.world.Find("Menu/ModeSelection"), nullptr);
    EXPECT_TRUE(console.Lines().empty());
}

} // namespace
} // namespace vq
