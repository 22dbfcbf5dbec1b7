// The first-session autopilot on saves a first session does not make: a garage with nothing the
// balance pays for, and one with nothing left to buy.

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/core/DataBase.h"
#include "game/menus/SessionAutopilot.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int vehicleCount = 28;

/// A returning player with `owned` vehicles (from the first) and `coins`; the session runs until it
/// ends or 300 s of game time have passed.
SessionOutcome RunSession(GameHarness& game, int owned, int coins) {
    Input::Reset();
    Audio::UseNullBackend();
    Application::SetOpenURLHandler([](std::string_view) { return true; });
    const AllData* configured = game.assets.LoadRecord<AllData>("Config/DefaultSave");
    if (!configured) {
        ADD_FAILURE() << "the default save record did not load";
        return {};
    }
    AllData record = DataBase::MakeDefaultRecord(configured);
    record.firstRun = false;
    record.userConsent = true;
    record.goldCoins = coins;
    EXPECT_EQ(record.unlockedVehicles.size(), static_cast<size_t>(vehicleCount));
    record.unlockedVehicles.assign(vehicleCount, false);
    for (int i = 0; i < owned; ++i) record.unlockedVehicles[static_cast<size_t>(i)] = true;
    game.WriteSave(record);
    game.Launch();
    AddSessionAutopilot(game.world);
    for (int i = 0; i < 300 * 60 && !SessionAutopilot::outcome.finished; ++i) game.RunFrames(1);
    Application::SetOpenURLHandler({});
    return SessionAutopilot::outcome;
}

bool Said(const SessionOutcome& o, const std::string& line) {
    return std::find(o.lines.begin(), o.lines.end(), line) != o.lines.end();
}

TEST(SessionAutopilot, ABalanceThatPaysForNothingTakesTheRewardedBreakForTheCheapest) {
    GameHarness game;
    // Everything owned but the last and dearest car; one level pays far less than its price.
    const SessionOutcome o = RunSession(game, vehicleCount - 1, 0);
    ASSERT_TRUE(o.succeeded) << o.waitingFor << "\n" << ::testing::PrintToString(o.lines);
    EXPECT_TRUE(Said(o, "not enough coins: rewarded break"));
    EXPECT_TRUE(Said(o, "garage: Legend unlocked by the rewarded break"));
    EXPECT_TRUE(Said(o, "garage: Play with Legend"));
    const auto saved = game.SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->unlockedVehicles[vehicleCount - 1]);
    EXPECT_EQ(saved->lastSelectedVehicle, vehicleCount - 1);
}

TEST(SessionAutopilot, AGarageWithNothingLeftToBuyPlaysOnWithTheChosenCar) {
    GameHarness game;
    const SessionOutcome o = RunSession(game, vehicleCount, 100);
    ASSERT_TRUE(o.succeeded) << o.waitingFor << "\n" << ::testing::PrintToString(o.lines);
    EXPECT_TRUE(Said(o, "garage: every vehicle is owned"));
    EXPECT_TRUE(Said(o, "garage: Play with Sedan"));
}

} // namespace
} // namespace vq::test
