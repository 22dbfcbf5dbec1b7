// The menu's panel switcher over the real menu scene: stepping through the sequence, its two
// ends, the request of a returning level, and the registry of dialogs by id.

#include "engine/platform/Console.h"
#include "game/core/PanelManager.h"
#include "tests/game/menus/MenuScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MenuScene;
using Names = std::vector<std::string>;

int LoadingPanels(World& world) {
    int n = 0;
    for (GameObject* root : world.RootObjects()) n += root->name == "Loading" && !root->IsDestroyed();
    return n;
}

TEST(PanelSwitcher, StepsThroughTheSequenceOnePanelAtATime) {
    MenuScene menu;
    UIManager* m = menu.switcher();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->uiList.size(), 4u);
    EXPECT_EQ(menu.Shown(), Names{"Main"});
    EXPECT_EQ(m->curUiIndex, 0);

    m->ShowNextUI();
    EXPECT_EQ(menu.Shown(), Names{"ModeSelection"});
    m->ShowNextUI();
    m->ShowNextUI();
    EXPECT_EQ(menu.Shown(), Names{"VehicleSelection"});
    EXPECT_EQ(m->curUiIndex, 3);
    // The garage steps back by one, as Back does there.
    m->ShowPrevUIFromGarage();
    EXPECT_EQ(menu.Shown(), Names{"LevelSelection"});
    m->ShowPrevUI();
    EXPECT_EQ(m->curUiIndex, 1);
    EXPECT_EQ(menu.Shown(), Names{"ModeSelection"});
}

TEST(PanelSwitcher, TheShopsBackReturnsToWhereTheShopWasOpened) {
    // The mode selection's Shop shows the garage as a shop; its Back goes back there, not to the
    // level selection before the garage in the sequence, and the garage is a garage again.
    MenuScene menu;
    UIManager* m = menu.switcher();
    ASSERT_NE(m, nullptr);
    m->ShowNextUI();
    menu.Press("Menu/ModeSelection/Safe/Shop");
    for (int i = 0; i < 240 && menu.Shown() != Names{"VehicleSelection"}; ++i) menu.game.RunFrames(1);
    ASSERT_EQ(menu.Shown(), Names{"VehicleSelection"});
    EXPECT_TRUE(m->DirectShowingShop());
    m->ShowPrevUIFromGarage();
    EXPECT_EQ(menu.Shown(), Names{"ModeSelection"});
    EXPECT_FALSE(m->DirectShowingShop());
}

TEST(PanelSwitcher, TheFirstPanelStaysUpWhenShownAgainOrSteppedBackFrom) {
    // Each way of asking for the first panel while it is up leaves it up: showing the panel
    // already shown used to switch it off and leave a blank screen.
    const std::vector<std::pair<const char*, std::function<void(UIManager&)>>> asks = {
        {"ShowUI(0)", [](UIManager& m) { m.ShowUI(0); }},
        {"DirectShowMain", [](UIManager& m) { m.DirectShowMain(); }},
        {"ShowPrevUI", [](UIManager& m) { m.ShowPrevUI(); }},
        {"ShowPrevUIFromGarage", [](UIManager& m) { m.ShowPrevUIFromGarage(); }},
    };
    MenuScene menu;
    UIManager* m = menu.switcher();
    ASSERT_NE(m, nullptr);
    for (const auto& [name, ask] : asks) {
        SCOPED_TRACE(name);
        m->DirectShowShop();
        ask(*m);
        menu.game.RunFrames(1);
        EXPECT_EQ(menu.Shown(), Names{"Main"});
        EXPECT_EQ(m->curUiIndex, 0);
        EXPECT_TRUE(menu.game.world.Find("Menu/Main/Safe/Play"));
    }
    // Only DirectShowMain also ends the shop browsing.
    m->DirectShowShop();
    m->DirectShowMain();
    EXPECT_FALSE(m->DirectShowingShop());
}

TEST(PanelSwitcher, PastTheLastPanelTheGameSceneLoadsOnceBehindTheLoadingPanelAfterThreeSeconds) {
    MenuScene menu;
    UIManager* m = menu.switcher();
    ASSERT_NE(m, nullptr);
    m->ShowUI(3);
    const double pressed = menu.game.world.time.unscaledTime;
    m->ShowNextUI();
    m->ShowNextUI(); // a second press in the same frame starts nothing more
    menu.game.RunFrames(1);

    EXPECT_EQ(LoadingPanels(menu.game.world), 1);
    EXPECT_EQ(menu.game.world.Find("Menu"), nullptr);
    EXPECT_EQ(menu.game.world.FindObjectOfType<UIManager>(), nullptr);
    menu.game.RunUntil(pressed + 2.9);
    EXPECT_EQ(menu.game.world.activeSceneIndex(), 1);
    EXPECT_FALSE(menu.shell()->async);
    menu.game.RunUntil(pressed + 3.1);
    menu.FinishSceneLoad();
    EXPECT_EQ(menu.game.world.activeSceneIndex(), 2);
    EXPECT_EQ(LoadingPanels(menu.game.world), 0);
}

TEST(PanelSwitcher, ReturningWithTheGarageRequestShowsTheFirstPanelAndClearsTheRequest) {
    MenuScene menu;
    menu.switcher()->ShowUI(2);
    menu.shell()->directShowVehicleSelectionOnMenu = true;
    menu.shell()->Load_MenuScene(false);
    menu.game.RunFrames(1);
    menu.FinishSceneLoad();

    UIManager* m = menu.switcher();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(menu.Shown(), Names{"Main"});
    EXPECT_EQ(m->curUiIndex, 0);
    EXPECT_FALSE(m->DirectShowingShop());
    EXPECT_FALSE(menu.shell()->directShowVehicleSelectionOnMenu);
}

TEST(PanelRegistry, CreatesACopyPerCallByExactIdAndWarnsOfAnUnknownOne) {
    MenuScene menu;
    auto* registry = menu.game.world.FindObjectOfType<PanelManager>();
    ASSERT_NE(registry, nullptr);
    ConsoleCapture console;

    for (const char* unknown : {"NoSuchPanel", "message", ""}) {
        SCOPED_TRACE(unknown);
        registry->ShowPanel(unknown);
        EXPECT_EQ(
            console.Count(std::string("Trying to use panelId = ") + unknown + ", but this is not found in panels"), 1);
    }
    EXPECT_TRUE(registry->_queue.empty());
    EXPECT_EQ(registry->transform()->childCount(), 0);

    registry->ShowPanel("Message");
    registry->ShowPanel("Message");
    ASSERT_EQ(registry->_queue.size(), 2u);
    EXPECT_EQ(registry->transform()->childCount(), 2);
    for (const PanelInstanceModel& entry : registry->_queue) {
        EXPECT_EQ(entry.panelId, "Message");
        ASSERT_TRUE(entry.panelInstance.Get());
        EXPECT_EQ(entry.panelInstance->transform()->parent(), registry->transform());
    }
    EXPECT_NE(registry->_queue[0].panelInstance.Get(), registry->_queue[1].panelInstance.Get());
    // Every configured dialog can be opened.
    for (const PanelModel& model : registry->panels) {
        SCOPED_TRACE(model.panelId);
        const size_t before = registry->_queue.size();
        registry->ShowPanel(model.panelId);
        EXPECT_EQ(registry->_queue.size(), before + 1);
    }
}

} // namespace
} // namespace vq
