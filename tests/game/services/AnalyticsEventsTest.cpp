// Events sent through AnalyticsEvents: the gate before and after the client is initialised,
// the consent gate, the privacy prompt's own events, and the names of the game's events.

#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "packages/analytics/AnalyticsClient.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::EventNames;
using test::GameHarness;
using test::ReadAnalyticsEvents;
using Names = std::vector<std::string>;

// A save record of a player past the first run, so consent is the one thing a test varies. Tests
// write it before Launch, so that the game starts from it.
AllData Returning(bool consent) {
    AllData record;
    record.firstRun = false;
    record.userConsent = consent;
    return record;
}

/// Runs the start-up scene until the analytics initialiser has had its answer.
void RunUntilAnalyticsAnswered(GameHarness& game) {
    // The order matters: the first frame gets the check under way, the wait then blocks until
    // pending checks have answered, and the two frames after it let the game take the answer in.
    // Callers assert analyticsInitialized straight afterwards.
    game.RunFrames(1);
    analytics::AnalyticsClient::WaitForPendingChecks();
    game.RunFrames(2);
}

TEST(AnalyticsEvents, EventsBeforeInitialisationAreLostAndLaterOnesKept) {
    GameHarness game;
    game.WriteSave(Returning(true));
    game.Launch();
    AnalyticsEvents* events = game.world.CreateGameObject("Level")->AddComponent<AnalyticsEvents>();
    // Guards the premise: if Launch alone had initialised the client, the next event would be sent
    // through an open gate and its loss would prove nothing.
    ASSERT_FALSE(ToolsManager::GameManager()->analyticsInitialized);
    events->TriggerAnalyticsEvent("ramp_mode_level0_started");

    RunUntilAnalyticsAnswered(game);
    ASSERT_TRUE(ToolsManager::GameManager()->analyticsInitialized);
    events->TriggerAnalyticsEvent("ramp_mode_level1_completed");
    // Content calls it by name.
    events->CallOperation("TriggerAnalyticsEvent", Value::String("level_skip_button"));
    game.RunFrames(5);

    // The whole list is compared, in order, so this also shows that the level0 event was dropped
    // rather than queued and sent once the client was ready.
    EXPECT_EQ(EventNames(ReadAnalyticsEvents(game.data.path())),
              (Names{"ramp_mode_level1_completed", "level_skip_button"}));
}

TEST(AnalyticsEvents, WithoutConsentNothingIsWritten) {
    GameHarness game;
    game.WriteSave(Returning(false));
    game.Launch();
    AnalyticsEvents* events = game.world.CreateGameObject("Level")->AddComponent<AnalyticsEvents>();
    RunUntilAnalyticsAnswered(game);
    // Initialisation completes without consent too, so the empty file below comes from the consent
    // gate and not from the one before initialisation.
    ASSERT_TRUE(ToolsManager::GameManager()->analyticsInitialized);
    events->TriggerAnalyticsEvent("hurdle_mode_level5_fail");
    EXPECT_TRUE(ReadAnalyticsEvents(game.data.path()).empty());

    // Consent given later (from the settings) applies from then on.
    ToolsManager::DB()->allData.userConsent = true;
    // Read back without running a frame in between. The exact list also shows that the fail event
    // refused earlier is not sent late once consent is given.
    events->TriggerAnalyticsEvent("hurdle_mode_level5_completed");
    EXPECT_EQ(EventNames(ReadAnalyticsEvents(game.data.path())), (Names{"hurdle_mode_level5_completed"}));
}

TEST(AnalyticsEvents, PrivacyAnswerDecidesWhetherItsOwnEventsAreKept) {
    // `button` is the name of the child pressed under the PrivacyPolicy panel, `expected` the full
    // list of events the file must then hold.
    struct Case {
        const char* button;
        Names expected;
    };
    // Yes keeps both events of the prompt, in this order; No leaves the file empty, without even a
    // record of the press.
    for (const Case& c :
         {Case{"Yes", {"PrivacyPolicyListner OnPress_Yes.", "PrivacyPolicyListner PressClose."}}, Case{"No", {}}}) {
        SCOPED_TRACE(c.button);
        // A new harness for each answer, with no save written, so the question is still open when
        // the game starts.
        GameHarness game;
        game.Launch();
        RunUntilAnalyticsAnswered(game);
        game.RunUntil(3.1);
        EXPECT_TRUE(ReadAnalyticsEvents(game.data.path()).empty()) << "nothing before the answer";
        GameObject* panel = game.world.Find("PrivacyPolicy");
        ASSERT_NE(panel, nullptr);
        panel->transform()->Find(c.button)->gameObject()->GetComponent<Button>()->Click();
        game.RunFrames(10);
        const auto events = ReadAnalyticsEvents(game.data.path());
        EXPECT_EQ(EventNames(events), c.expected);
        for (const auto& e : events) EXPECT_TRUE(e.host) << e.name;
    }
}

// The started name carries the level index as given, while completed and fail carry the index plus
// one: mode 1, level 4 gives level4_started but level5_completed and level5_fail. Mode 0 is ramp
// and mode 1 is hurdle.
TEST(AnalyticsEvents, EventNamesOfLevelsAndVehicles) {
    struct Case {
        int mode, level;
        const char* started;
        const char* completed;
        const char* fail;
    };
    const Case cases[] = {
        {0, 0, "ramp_mode_level0_started", "ramp_mode_level1_completed", "ramp_mode_level1_fail"},
        {0, 19, "ramp_mode_level19_started", "ramp_mode_level20_completed", "ramp_mode_level20_fail"},
        {1, 4, "hurdle_mode_level4_started", "hurdle_mode_level5_completed", "hurdle_mode_level5_fail"},
        {1, 9, "hurdle_mode_level9_started", "hurdle_mode_level10_completed", "hurdle_mode_level10_fail"},
        // The third mode has no level events.
        {2, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        EXPECT_EQ(AnalyticsEvents::LevelStartedEvent(c.mode, c.level), c.started);
        EXPECT_EQ(AnalyticsEvents::LevelCompletedEvent(c.mode, c.level), c.completed);
        EXPECT_EQ(AnalyticsEvents::LevelFailEvent(c.mode, c.level), c.fail);
    }
    EXPECT_EQ(AnalyticsEvents::LevelSkipEvent(), "level_skip_button");
    // Vehicle names count from one: index 0 gives Car_1, and index 27 gives Car_28.
    EXPECT_EQ(AnalyticsEvents::VehicleUnlockedCoinsEvent(0), "Car_1_Unlocked_Coins");
    EXPECT_EQ(AnalyticsEvents::VehicleUnlockedCoinsEvent(2), "Car_3_Unlocked_Coins");
    EXPECT_EQ(AnalyticsEvents::VehicleUnlockedAdEvent(27), "Car_28_Unlocked_Ad");
}

} // namespace
} // namespace vq
