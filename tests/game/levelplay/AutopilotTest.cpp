// The autopilot in the windowed game: frames timed by the clock, and the game going on after a
// level is over.

#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelContent.h"
#include "tests/support/GameHarness.h"

#include <glm/geometric.hpp>

#include <string>

namespace vq {
namespace {

TEST(Autopilot, DrivesOnLevelAfterLevelWithFramesOfChangingLength) {
    test::GameHarness game;
    std::string why;
    ASSERT_TRUE(game.PlayLevel(0, 0, 0, &why)) << why;
    AddBotDriver(game.world);

    // Frame times as a window gives them: a busy frame now and then among quick ones.
    const double frames[] = {1.0 / 144, 1.0 / 60, 1.0 / 90, 0.035, 1.0 / 60, 0.1};
    size_t next = 0;
    auto frame = [&] { game.world.Frame(frames[next++ % std::size(frames)]); };
    auto runUntil = [&](auto done, double seconds) {
        const double until = game.world.time.unscaledTime + seconds;
        while (!done() && game.world.time.unscaledTime < until) frame();
        return done();
    };

    ASSERT_TRUE(runUntil([] { return BotDriver::outcome.finished; }, 200)) << BotDriver::outcome.waitingFor;
    EXPECT_TRUE(BotDriver::outcome.completed) << BotDriver::outcome.Line() << " at " << game.world.time.time;
    EXPECT_EQ(BotDriver::outcome.level, 0);

    // Next has led to level 0:1, where the autopilot drives again and finishes that one too.
    GameObject* start = nullptr;
    glm::vec3 spawn{0};
    ASSERT_TRUE(runUntil(
        [&] {
            GameplayController* gc = ToolsManager::gameplayController.Get();
            if (!gc || !gc->spawnedVehicle || CurrentLevelIndex(ToolsManager::DB()->allData) != 1) return false;
            if (start != gc->spawnedVehicle.Get()) {
                start = gc->spawnedVehicle.Get();
                spawn = start->transform()->position();
            }
            return glm::length(start->transform()->position() - spawn) > 30;
        },
        60))
        << "the car stood still on level 0:1: " << BotDriver::outcome.waitingFor;
    ASSERT_TRUE(runUntil([] { return BotDriver::outcome.finished; }, 200)) << BotDriver::outcome.waitingFor;
    EXPECT_TRUE(BotDriver::outcome.completed);
    EXPECT_EQ(BotDriver::outcome.mode, 0);
    EXPECT_EQ(BotDriver::outcome.level, 1);
    EXPECT_GT(BotDriver::outcome.coinsPaid, 0);
}

} // namespace
} // namespace vq
