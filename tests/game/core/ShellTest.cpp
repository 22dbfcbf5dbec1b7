// The start-up path, scene loading with its save, the saves on focus loss and quit, and the
// coin-label broadcast, all in game time over the real start-up content.

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::GameHarness;

// With firstRun false the start-up path skips the privacy question. The 777 coins differ from the
// 500 of a default record, so a check can tell a save that was read from one that was made fresh.
AllData ReturningPlayer() {
    AllData record;
    record.firstRun = false;
    record.goldCoins = 777;
    return record;
}

// No save is written before the launch, which is what selects the first-run path. RunUntil takes a
// time on the game's clock, not a length, so the calls below move through 2.95 s, 3.1 s and 20 s.
TEST(Shell, FirstLaunchShowsThePrivacyPanelAfterThreeSecondsAndWaitsForAnAnswer) {
    ConsoleCapture console;
    GameHarness game;
    game.Launch();
    ASSERT_NE(ToolsManager::DB(), nullptr);
    ASSERT_NE(ToolsManager::GameManager(), nullptr);
    // The first launch writes the default record at once.
    auto saved = game.SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->firstRun);
    EXPECT_EQ(saved->goldCoins, 500);

    // The two looks sit on either side of the three-second mark, with a few frames of slack, so a
    // panel that comes early fails as surely as one that comes late.
    game.RunUntil(2.95);
    EXPECT_EQ(game.world.Find("PrivacyPolicy"), nullptr);
    game.RunUntil(3.1);
    GameObject* panel = game.world.Find("PrivacyPolicy");
    ASSERT_NE(panel, nullptr);

    // Nothing loads while the question is open.
    game.RunUntil(20);
    EXPECT_EQ(game.world.activeSceneIndex(), 0);
    // The load handle tests false while no scene load is running.
    EXPECT_FALSE(ToolsManager::GameManager()->async);
    EXPECT_EQ(ToolsManager::GameManager()->activeUiObjects.size(), 1u);

    Transform* yes = panel->transform()->Find("Yes");
    ASSERT_NE(yes, nullptr);
    yes->gameObject()->GetComponent<Button>()->Click();
    game.RunFrames(10);

    EXPECT_EQ(game.world.activeSceneIndex(), 1);
    EXPECT_EQ(game.world.Find("PrivacyPolicy"), nullptr);
    EXPECT_EQ(console.Count("This is False"), 1);
    // The record in memory is checked here and the one on disk further down; the two can differ
    // until a save runs.
    const AllData& live = ToolsManager::DB()->allData;
    EXPECT_FALSE(live.firstRun);
    EXPECT_TRUE(live.userConsent);
    // The menu's load ends with a save.
    saved = game.SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->firstRun);
    EXPECT_TRUE(saved->userConsent);
    // The question has left the open panels; the main menu, shown now, is the only one.
    const auto& open = ToolsManager::GameManager()->activeUiObjects;
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].Get(), game.world.Find("Menu/Main"));
}

TEST(Shell, AnsweringNoStoresNoConsentAndStillOpensTheMenu) {
    GameHarness game;
    game.Launch();
    game.RunUntil(3.2);
    GameObject* panel = game.world.Find("PrivacyPolicy");
    ASSERT_NE(panel, nullptr);
    Button* no = panel->transform()->Find("No")->gameObject()->GetComponent<Button>();
    // A double press answers once.
    no->Click();
    // No frame runs between the two clicks, so the second arrives while the first answer is still
    // being carried out.
    no->Click();
    game.RunFrames(10);
    EXPECT_EQ(game.world.activeSceneIndex(), 1);
    EXPECT_FALSE(ToolsManager::DB()->allData.userConsent);
    // A first launch starts with firstRun true, so this is the check that shows the answer was
    // taken in.
    EXPECT_FALSE(ToolsManager::DB()->allData.firstRun);
}

TEST(Shell, LaterLaunchLoadsTheMenuAfterFourSecondsAndSavesWhenItHasLoaded) {
    GameHarness game;
    // The save has to be on disk before Launch, which reads it: the 777 coins are expected
    // straight after, with no frame run.
    game.WriteSave(ReturningPlayer());
    game.Launch();
    EXPECT_EQ(ToolsManager::DB()->allData.goldCoins, 777);

    game.RunUntil(3.95);
    EXPECT_EQ(game.world.activeSceneIndex(), 0);
    EXPECT_FALSE(ToolsManager::GameManager()->async);
    EXPECT_EQ(game.world.Find("PrivacyPolicy"), nullptr);

    // The load has begun at 4.05 s but has not finished, and the coin change below depends on that
    // gap. Running on much further would let the closing save happen first, and 1234 would miss
    // it.
    game.RunUntil(4.05);
    ASSERT_TRUE(ToolsManager::GameManager()->async);
    // Changed while the scene loads: the save at the end of the load carries it.
    ToolsManager::DB()->allData.goldCoins = 1234;
    // Changing the live record writes nothing by itself, so the file still holds the old amount.
    EXPECT_EQ(game.SavedRecord()->goldCoins, 777);

    game.RunFrames(10);
    EXPECT_EQ(game.world.activeSceneIndex(), 1);
    EXPECT_NE(game.world.Find("Menu"), nullptr);
    EXPECT_EQ(game.world.Find("Title"), nullptr);
    // The service object survived the load; the finished load handle is cleared.
    EXPECT_NE(game.world.Find("Services"), nullptr);
    EXPECT_FALSE(ToolsManager::GameManager()->async);
    EXPECT_EQ(game.SavedRecord()->goldCoins, 1234);
}

TEST(Shell, LosingFocusAndQuittingSave) {
    GameHarness game;
    game.WriteSave(ReturningPlayer());
    game.Launch();
    game.RunFrames(2);
    AllData& live = ToolsManager::DB()->allData;

    live.totalStar = 11;
    // Gaining focus is tried first on purpose. After a focus loss the file would already hold 11,
    // and this check could no longer show that nothing was written.
    game.world.SendApplicationFocus(true);
    EXPECT_EQ(game.SavedRecord()->totalStar, 0) << "regaining focus does not save";
    game.world.SendApplicationFocus(false);
    EXPECT_EQ(game.SavedRecord()->totalStar, 11);

    // A new value, so the save made on focus loss cannot satisfy the check on quitting.
    live.totalStar = 12;
    game.world.SendApplicationQuit();
    EXPECT_EQ(game.SavedRecord()->totalStar, 12);
}

// The test is over at about 1.2 s of game time, well before the four seconds after which a
// returning player's menu loads, so the load started here is the only one that can change the
// scene.
TEST(Shell, LoadingPanelCoversTheLoadAndGoesWithIt) {
    GameHarness game;
    game.WriteSave(ReturningPlayer());
    game.Launch();
    game.RunFrames(2);
    GameManager* shell = ToolsManager::GameManager();
    // The coroutine runs up to its first wait inside StartCoroutine, so the panel is expected
    // before another frame has passed.
    shell->StartCoroutine(shell->CR_LoadScene(2, true, 1.0f));
    EXPECT_NE(game.world.Find("Loading"), nullptr);
    // Offsets are added to the current time because RunUntil wants a point on the clock. The first
    // stop is 0.9 s into the 1.0 s delay; the second, 0.3 s later, is at about 1.2 s and leaves
    // some frames for the load to finish.
    game.RunUntil(game.world.time.unscaledTime + 0.9);
    EXPECT_EQ(game.world.activeSceneIndex(), 0) << "the load waits for the panel's delay";
    game.RunUntil(game.world.time.unscaledTime + 0.3);
    EXPECT_EQ(game.world.activeSceneIndex(), 2);
    // The panel may outlast the scene change by a frame, so one more runs before it is looked for.
    game.RunFrames(1);
    EXPECT_EQ(game.world.Find("Loading"), nullptr);
}

// A panel with coin labels: counts the refreshes it is asked for.
class CoinLabels final : public Component {
public:
    int refreshes = 0;
    bool fails = false;
    void UpdateTxts() {
        // Counted before the throw, so a refresh that fails still shows that the panel was asked.
        ++refreshes;
        if (fails) throw std::runtime_error("label missing");
    }
    // The game code cannot know a type that is private to this test, so the broadcast finds the
    // method through the name bound here. Under another name the counts would stay at zero.
    static void Bind(Binder<CoinLabels>& b) { b.Op("UpdateTxts", &CoinLabels::UpdateTxts); }
};

TEST(Shell, SettingCoinsRefreshesEveryOpenPanelOnce) {
    // Declared ahead of the harness so that it is destroyed after it: the components in the game's
    // world are made from this registry's class entry.
    ClassDB panelClasses;
    panelClasses.RegisterComponent<CoinLabels>("CoinLabels");
    ConsoleCapture console;
    GameHarness game;
    game.WriteSave(ReturningPlayer());
    game.Launch();
    game.RunFrames(2);
    GameManager* shell = ToolsManager::GameManager();
    AllData& live = ToolsManager::DB()->allData;

    std::vector<CoinLabels*> panels;
    // Four panels are made but three are opened below; the last stays closed as the control.
    for (int i = 0; i < 4; ++i) {
        GameObject* go = game.world.CreateGameObject("Panel" + std::to_string(i));
        panels.push_back(static_cast<CoinLabels*>(go->AddComponent(*panelClasses.Find<CoinLabels>())));
    }

    // GoldCoins takes the new total, not a difference: 777 becomes 787 here, and the later call
    // with minus 5 makes it 782.
    live.GoldCoins(live.goldCoins + 10);
    for (CoinLabels* p : panels) EXPECT_EQ(p->refreshes, 0) << "no panel is open";

    for (int i = 0; i < 3; ++i) shell->Add_ActiveUI(panels[static_cast<size_t>(i)]->gameObject());
    // The first panel opened is the one that throws, so the counts of the two opened after it show
    // that the broadcast carries on past an exception.
    panels[0]->fails = true;
    live.GoldCoins(live.goldCoins - 5);
    EXPECT_EQ(live.goldCoins, 782);
    EXPECT_EQ(panels[0]->refreshes, 1);
    EXPECT_EQ(panels[1]->refreshes, 1) << "a failing panel does not stop the others";
    EXPECT_EQ(panels[2]->refreshes, 1);
    EXPECT_EQ(panels[3]->refreshes, 0) << "a panel that is not open";
    EXPECT_TRUE(console.Contains("label missing"));

    // Two ways of leaving the broadcast: panel 1 is taken off the list, while panel 2 is destroyed
    // with its entry still on it, which the next broadcast has to cope with. Panel 2's pointer is
    // not read again, since the component goes with its object.
    shell->Remove_ActiveUI(panels[1]->gameObject());
    game.world.Destroy(panels[2]->gameObject());
    game.RunFrames(1);
    live.GoldCoins(0);
    // Having thrown once does not close a panel; it is asked again.
    EXPECT_EQ(panels[0]->refreshes, 2);
    EXPECT_EQ(panels[1]->refreshes, 1);
}

// Runs on a small content folder of its own, with one start scene and a bare prefab for each path
// in the table, so a call that asks for a different path finds no asset and leaves no copy to
// count.
TEST(Shell, EveryPanelOperationOpensItsAsset) {
    test::TempDir content;
    content.WriteAsset("Scenes/Build", R"({"kind": "build", "scenes": ["Scenes/Start"]})");
    content.WriteAsset("Scenes/Start", R"({"kind": "scene", "objects": [
        {"name": "Services", "components": [{"type": "ToolsManager"}, {"type": "DataBase"}, {"type": "GameManager"}]}]})");
    using Op = std::function<void(GameManager&)>;
    // The paths must match what the operations request letter for letter, including
    // "SufficeintMessage" and the Shop operation's "UI/Store". A new panel operation needs a row
    // here to be covered.
    const std::vector<std::pair<std::string, Op>> table = {
        {"UI/Main", [](GameManager& g) { g.InstantiateUI_Main(); }},
        {"UI/HUD", [](GameManager& g) { g.InstantiateUI_HUD(); }},
        {"UI/Loading", [](GameManager& g) { g.InstantiateUI_Loading(); }},
        {"UI/FakeLoading", [](GameManager& g) { g.InstantiateUI_FakeLoading(); }},
        {"UI/Pause", [](GameManager& g) { g.InstantiateUI_Pause(); }},
        {"UI/Settings", [](GameManager& g) { g.InstantiateUI_Settings(); }},
        {"UI/LanguagePanel", [](GameManager& g) { g.InstantiateUI_LanguagePanel(); }},
        {"UI/ModeSelection", [](GameManager& g) { g.InstantiateUI_ModeSelection(); }},
        {"UI/RampMissionLevelSelection", [](GameManager& g) { g.InstantiateUI_RampMissionLevelSelection(); }},
        {"UI/VehicleSelection", [](GameManager& g) { g.InstantiateUI_VehicleSelection(); }},
        {"UI/Quit", [](GameManager& g) { g.InstantiateUI_Quit(); }},
        {"UI/Store", [](GameManager& g) { g.InstantiateUI_Shop(); }},
        {"UI/RateUs", [](GameManager& g) { g.InstantiateUI_RateUs(); }},
        {"UI/LevelComplete", [](GameManager& g) { g.InstantiateUI_LevelComplete(); }},
        {"UI/LevelFail", [](GameManager& g) { g.InstantiateUI_LevelFail(); }},
        {"UI/Revive", [](GameManager& g) { g.InstantiateUI_Revive(); }},
        {"UI/OutOfTime", [](GameManager& g) { g.InstantiateUI_OutOfTime(); }},
        {"UI/Blink", [](GameManager& g) { g.InstantiateUI_Blink(); }},
        {"UI/PrivacyPolicy", [](GameManager& g) { g.InstantiateUI_PrivacyPolicy(); }},
        {"UI/DailyReward", [](GameManager& g) { g.Instantiate_DailyReward(); }},
        {"UI/Sure", [](GameManager& g) { g.Instantiate_Sure(); }},
        {"UI/Message", [](GameManager& g) { g.Instantiate_Message("text", "heading", true); }},
        {"UI/SufficeintMessage", [](GameManager& g) { g.Instantiate_SufficientMessage("text", "heading"); }},
        {"UI/ModeLockedMessage", [](GameManager& g) { g.Instantiate_ModeLockedMessage("text", "heading"); }},
        {"UI/UnlockCarMsg", [](GameManager& g) { g.Instantiate_UnlockCarMsg(3); }},
        {"UI/CoinsEffect", [](GameManager& g) { g.Instantiate_CoinEffect(); }},
        {"UI/LowCoinVehicleBuy", [](GameManager& g) { g.Instantiate_LowCoinUnlockCar(3); }},
    };
    // Each prefab's root is named after its own path, so the row for "UI/HUD" yields an object
    // called "UI/HUD" that the loop below can count by name.
    for (const auto& [path, op] : table)
        content.WriteAsset(path, R"({"kind": "prefab", "root": {"name": ")" + path + R"("}})");

    ConsoleCapture console;
    GameHarness game(content.path());
    game.Launch();
    GameManager* shell = ToolsManager::GameManager();
    ASSERT_NE(shell, nullptr);
    // No frames run inside this loop, so the clock stays short of the three seconds after which a
    // first launch opens the privacy panel itself and would add a second copy.
    for (const auto& [path, op] : table) {
        SCOPED_TRACE(path);
        op(*shell);
        int copies = 0;
        // The comparison adds 1 for a match and 0 otherwise. Exactly one copy is wanted, so both a
        // missing panel and a doubled one fail.
        for (GameObject* go : game.world.RootObjects()) copies += go->name == path;
        EXPECT_EQ(copies, 1);
    }
    EXPECT_FALSE(console.Contains("could not be created"));
}

TEST(Shell, MissingPanelIsReportedAndTheGameGoesOn) {
    test::TempDir content;
    // The content has no UI assets at all, so the request for the pause panel has nothing to load.
    content.WriteAsset("Scenes/Build", R"({"kind": "build", "scenes": ["Scenes/Start"]})");
    content.WriteAsset("Scenes/Start", R"({"kind": "scene", "objects": [
        {"name": "Services", "components": [{"type": "ToolsManager"}, {"type": "DataBase"}, {"type": "GameManager"}]}]})");
    ConsoleCapture console;
    GameHarness game(content.path());
    game.Launch();
    ToolsManager::GameManager()->InstantiateUI_Pause();
    EXPECT_TRUE(console.Contains("panel \"UI/Pause\" could not be created"));
    // No check follows: getting through these frames without an exception or a crash is the result
    // being tested.
    game.RunFrames(3);
}

} // namespace
} // namespace vq
