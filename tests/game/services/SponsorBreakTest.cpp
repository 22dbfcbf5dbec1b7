// A full-screen sponsor break over a level being driven: the game waits under it (game time
// stops), the HUD is neither drawn nor pressable while it is up but keeps the held gas, and both
// are back as they were when it ends; a game paused before the break stays paused after it.

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/services/AdsManager.h"
#include "packages/ads/LocalAdsProvider.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq {
namespace {

bool RunUntil(test::GameHarness& game, const std::function<bool()>& done, double seconds) {
    const double until = game.world.time.unscaledTime + seconds;
    while (!done()) {
        if (game.world.time.unscaledTime > until) return false;
        game.world.Frame(test::frameSeconds);
    }
    return true;
}

/// Whether the last layout placed anything of the HUD's tree.
bool HudLaidOut(const UiSystem& ui, const GameObject* hudRoot) {
    for (const UiSystem::Element& e : ui.elements())
        if (GameObject* go = e.object.Get(); go && go->transform()->root()->gameObject() == hudRoot) return true;
    return false;
}

TEST(SponsorBreak, HoldsTheGameAndHidesTheHudWhileUpAndBringsBothBackAsTheyWere) {
    test::GameHarness game;
    std::string why;
    ASSERT_TRUE(game.PlayLevel(0, 0, 0, &why)) << why;
    auto hud = [] { return ToolsManager::hudListner.Get(); };
    ASSERT_TRUE(RunUntil(
        game, [&] { return hud() && hud()->carControlsPanel && hud()->carControlsPanel->activeInHierarchy(); }, 20));
    AdsManager* ads = AdsManager::Instance.Get();
    ASSERT_TRUE(RunUntil(
        game, [&] { return ads->CanShowRewarded; }, 5));

    HUDListner* h = hud();
    GameObject* hudRoot = h->transform()->root()->gameObject();
    Canvas* canvas = hudRoot->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    GameObject* gas = game.world.Find("HUD/CarControls/Gas");
    ASSERT_NE(gas, nullptr);
    h->OnPress_Gas();
    UiSystem ui;
    const glm::vec2 screen{1280, 720};
    ui.Layout(game.world, screen);
    const glm::vec2 gasAt = ui.RectOf(gas).center();
    ASSERT_EQ(ui.HitTest(gasAt), gas);

    const float stopwatch = h->timeRemaining;
    const glm::vec3 carAt = ToolsManager::gameplayController->spawnedVehicle->transform()->position();
    ads->ShowRewardedVideoAd();
    ASSERT_TRUE(ads->provider()->breakShowing());
    game.RunUntil(game.world.time.unscaledTime + 2);
    ui.Layout(game.world, screen);
    EXPECT_FALSE(HudLaidOut(ui, hudRoot)) << "nothing of the HUD is drawn";
    GameObject* hit = ui.HitTest(gasAt);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->transform()->root()->gameObject()->name, "SponsorBreak") << "the gas button is out of reach";
    EXPECT_TRUE(hudRoot->activeSelf()) << "the HUD itself keeps running";
    EXPECT_TRUE(h->timerIsRunning);
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 0);
    EXPECT_FLOAT_EQ(h->timeRemaining, stopwatch) << "the stopwatch waits for the player";
    EXPECT_EQ(ToolsManager::gameplayController->spawnedVehicle->transform()->position(), carAt);
    EXPECT_EQ(HUDListner::gasInput, 1) << "the held gas is still held";

    ASSERT_TRUE(RunUntil(
        game, [&] { return !ads->provider()->breakShowing(); }, 5));
    EXPECT_TRUE(canvas->enabled());
    ui.Layout(game.world, screen);
    EXPECT_TRUE(HudLaidOut(ui, hudRoot));
    EXPECT_EQ(ui.HitTest(gasAt), gas);
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 1);
    game.RunFrames(30);
    EXPECT_GT(h->timeRemaining, stopwatch + 0.4f);

    // Paused by the player first: the break's end leaves the game paused.
    ASSERT_TRUE(RunUntil(
        game, [&] { return ads->CanShowRewarded; }, 5));
    game.world.time.timeScale = 0;
    ads->ShowRewardedVideoAd();
    ASSERT_TRUE(ads->provider()->breakShowing());
    ASSERT_TRUE(RunUntil(
        game, [&] { return !ads->provider()->breakShowing(); }, 6));
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 0);
    EXPECT_TRUE(canvas->enabled());
}

} // namespace
} // namespace vq
