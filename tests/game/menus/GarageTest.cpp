// The garage and the main menu's showcase in the running menu scene, pressed through their real
// assets: browsing round the catalogue, what the buttons show for owned, locked and shop-mode
// vehicles, buying with coins (and what reaches the save file), the rewarded breaks, the
// not-enough-coins box, the one model on the turntable, and the data-issue report.

#include "engine/platform/Console.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/LowCoinVehicleBuy.h"
#include "game/menus/MenuListner.h"
#include "game/menus/VehicleSelectionListner.h"
#include "game/services/AdsManager.h"
#include "game/ui/MessageListner.h"
#include "packages/analytics/AnalyticsClient.h"
#include "tests/game/menus/MenuScene.h"
#include "tests/support/AnalyticsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MenuScene;

// Ends with a slash so that Shown, Text and Tap can append "Safe/" and a relative path. Open looks
// up the panel itself and so spells the path without it.
const std::string garagePath = "Menu/VehicleSelection/";
// With 28 vehicles the last index is 27, which is where Prev must land from index 0. The same
// count sizes the ownership list in Player.
constexpr int vehicleCount = 28;

// Tests create this fixture as a local variable instead of using TEST_F, because many of them need
// several menus in a row, each started from a different save record. A test changes the record
// first, then constructs the fixture, then calls Open before using listener().
class Garage : public MenuScene {
public:
    // The record goes to the base when the fixture is constructed, so anything that must hold at
    // start-up has to be in it by then. Later changes go through data().
    explicit Garage(AllData record = Player()) : MenuScene(std::move(record)) {}

    /// A returning player who owns the first vehicle only, as a new save does.
    static AllData Player() {
        AllData record = ReturningPlayer();
        // assign replaces the whole list, so nothing unlocked in the base record survives. Index 0
        // has to be set after it, or the player would own no vehicle.
        record.unlockedVehicles.assign(vehicleCount, false);
        record.unlockedVehicles[0] = true;
        return record;
    }

    /// Steps the menu to the garage, as the level card's Race does.
    void Open() {
        // Panel 3 is the garage. The frame that follows lets the panel come up before its
        // component is looked up and kept in garageListner.
        switcher()->ShowUI(3);
        game.RunFrames(1);
        garageListner = game.world.Find("Menu/VehicleSelection")->GetComponent<VehicleSelectionListner>();
    }
    /// The garage, once opened (it stays reachable while hidden).
    VehicleSelectionListner* listener() const { return garageListner.Get(); }
    /// Whether the part of the garage at `path` (under Safe) is shown.
    bool Shown(const std::string& path) const {
        // This overload hides the base's Shown(), which lists the open panels, so tests reach that
        // one as garage.MenuScene::Shown(). A path that is not found reads as not shown, and an
        // object under a hidden parent counts as hidden too.
        GameObject* go = game.world.Find(garagePath + "Safe/" + path);
        return go && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) const { return TextOf(garagePath + "Safe/" + path); }
    void Tap(const std::string& path) { Press(garagePath + "Safe/" + path); }
    /// The models standing on the turntable (and not on their way out).
    std::vector<GameObject*> Models() const {
        std::vector<GameObject*> out;
        Transform* spot = game.world.Find("Showroom/Turntable/Spot")->transform();
        // Inactive children and children already destroyed are skipped, so a model that is being
        // replaced does not count as a second one on the spot.
        for (int i = 0; i < spot->childCount(); ++i)
            if (GameObject* go = spot->GetChild(i)->gameObject(); go->activeSelf() && !go->IsDestroyed())
                out.push_back(go);
        return out;
    }
    /// The message | heading of every message box open.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        // Boxes are looked for among the root objects. Body and heading are joined into one string
        // per box, so one comparison checks both the texts and how many boxes are open: body
        // "SORRY" under heading "Ads not available yet" gives "SORRY | Ads not available yet".
        for (GameObject* go : game.world.RootObjects())
            if (auto* box = go->GetComponent<MessageListner>(); box && !go->IsDestroyed())
                out.push_back(box->messageTxt->text + " | " + box->HeaderTxt->text);
        return out;
    }
    AdsManager* ads() const { return AdsManager::Instance.Get(); }
    Handle<VehicleSelectionListner> garageListner;
    /// Waits for the analytics client's answer, so that events are sent from now on.
    void AnalyticsReady() {
        // Waits for the pending check first, then runs frames so that the shell can take up the
        // result. The ASSERT ends only this method when it fails; the calling test goes on.
        analytics::AnalyticsClient::WaitForPendingChecks();
        game.RunFrames(2);
        ASSERT_TRUE(shell()->analyticsInitialized);
    }
};

TEST(GarageBrowse, PreviousAndNextGoRoundTheCatalogueWithOneModelOnTheSpot) {
    Garage garage;
    garage.Open();
    EXPECT_EQ(garage.listener()->curVehicleIndex, 0);
    EXPECT_EQ(garage.Text("Card/Name"), "Sedan");
    ASSERT_EQ(garage.Models().size(), 1u);

    // The rows form one walk: each starts on the vehicle where the row before it stopped, so they
    // cannot be reordered or removed singly. The indices run 0, 27, 0, 1, 0, 27.
    struct Step {
        const char* how;
        int index;
        const char* name;
    };
    const Step steps[] = {
        {"Prev", vehicleCount - 1, "Legend"}, // from the first to the last
        {"Next", 0, "Sedan"},                 // and from the last to the first
        {"Right", 1, "Hatchback"},
        {"Left", 0, "Sedan"},
        {"Left", vehicleCount - 1, "Legend"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.how);
        // A new capture for each step keeps earlier log lines out of the count, which matters
        // because indices 0 and 27 each come up twice in the walk.
        ConsoleCapture console;
        // The copy to std::string makes the comparisons below compare characters and not pointers.
        const std::string how = s.how;
        // Left and Right go in as keys. Any other word is taken as the name of a button under Safe
        // and is tapped.
        if (how == "Left") garage.Key(KeyCode::Left);
        else if (how == "Right") garage.Key(KeyCode::Right);
        else garage.Tap(how);
        garage.game.RunFrames(1);
        EXPECT_EQ(garage.listener()->curVehicleIndex, s.index);
        EXPECT_EQ(garage.Text("Card/Name"), s.name);
        // Exactly one log line per move: a step that showed its vehicle twice would count 2 here
        // even though the card looked right.
        EXPECT_EQ(console.Count("Index of vehicle " + std::to_string(s.index)), 1);
        EXPECT_EQ(garage.Models().size(), 1u);
    }
    // Browsing is forgotten: shown again, the garage returns to the selected vehicle.
    garage.switcher()->ShowUI(2);
    // The walk stopped on index 27. Going to panel 2 and back must show vehicle 0 again, because
    // browsing did not write lastSelectedVehicle.
    garage.switcher()->ShowUI(3);
    EXPECT_EQ(garage.Text("Card/Name"), "Sedan");
    EXPECT_EQ(garage.data().lastSelectedVehicle, 0);
}

TEST(GarageBrowse, CardShowsTheRecordWithRatingsOutOfTen) {
    Garage garage;
    garage.Open();
    garage.Tap("Next");
    EXPECT_EQ(garage.Text("Card/Name"), "Hatchback");
    EXPECT_EQ(garage.Text("Card/Price"), "300");
    // 0.52, 0.55, 0.55 as the bars' numbers, one decimal each.
    EXPECT_EQ(garage.Text("Card/Speed/Value"), "5.2");
    EXPECT_EQ(garage.Text("Card/Acceleration/Value"), "5.5");
    EXPECT_EQ(garage.Text("Card/Brake/Value"), "5.5");
    // The bar takes the raw rating between 0 and 1, while the label shows ten times that value:
    // 0.52 fills 0.52 of the track and reads "5.2".
    EXPECT_FLOAT_EQ(
        garage.game.world.Find(garagePath + "Safe/Card/Speed/Track/Fill")->GetComponent<Image>()->fillAmount, 0.52f);
    // Player leaves the coins of the base record alone, so tests that set no balance of their own
    // start from 640.
    EXPECT_EQ(garage.Text("Coins/Amount"), "640");
}

TEST(GarageButtons, LockedOwnedSelectedAndShopModeShowWhatTheyMay) {
    struct Case {
        const char* what;
        int vehicle;
        bool shop;
        // Shown: Play, Buy, the lock, the free ride, the price, SELECTED, OWNED.
        bool play, buy, lock, free, price, selected, owned;
    };
    // The rows fix these rules: Play needs an owned vehicle outside shop mode; Buy, the lock, the
    // free ride and the price appear together for a vehicle not owned, in either mode; and
    // SELECTED takes the place of OWNED on the selected vehicle.
    const Case cases[] = {
        {"the selected vehicle", 0, false, true, false, false, false, false, true, false},
        {"another owned vehicle", 2, false, true, false, false, false, false, false, true},
        {"a locked vehicle", 1, false, false, true, true, true, true, false, false},
        {"owned, browsed as a shop", 0, true, false, false, false, false, false, true, false},
        {"locked, browsed as a shop", 1, true, false, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AllData record = Garage::Player();
        // Gives the second row a vehicle that is owned but not selected. The other rows do not
        // look at vehicle 2.
        record.unlockedVehicles[2] = true;
        Garage garage(record);
        // Shop mode is entered before Open and has to survive the switch to panel 3; otherwise the
        // owned vehicle in the fourth row would show Play.
        if (c.shop) garage.switcher()->DirectShowShop();
        garage.Open();
        garage.listener()->ShowVehicle(c.vehicle);
        EXPECT_EQ(garage.Shown("Play"), c.play);
        EXPECT_EQ(garage.Shown("Card/Buy"), c.buy);
        EXPECT_EQ(garage.Shown("Lock"), c.lock);
        EXPECT_EQ(garage.Shown("FreeRide"), c.free);
        EXPECT_EQ(garage.Shown("Card/Price"), c.price);
        EXPECT_EQ(garage.Shown("Card/Selected"), c.selected);
        EXPECT_EQ(garage.Shown("Card/Owned"), c.owned);
    }
}

TEST(GaragePurchase, ExactlyEnoughBuysOneShortOpensTheBoxAndAnOwnedVehicleIsNotSoldAgain) {
    struct Case {
        const char* what;
        int vehicle;
        int coins;
        bool bought;
        int coinsAfter;
    };
    // Vehicle 1 costs 300, so the first two rows sit on either side of the limit: 300 - 300 leaves
    // 0, and 299 buys nothing. In the last row 640 coins must stay 640, as a second sale would
    // lower them.
    const Case cases[] = {
        {"exactly enough", 1, 300, true, 0},
        {"one coin short", 1, 299, false, 299},
        {"already owned", 0, 640, false, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AllData record = Garage::Player();
        record.goldCoins = c.coins;
        Garage garage(record);
        garage.Open();
        garage.listener()->ShowVehicle(c.vehicle);
        // Taken just before the press, so that OneShotsSince returns the sounds of the purchase
        // and not those of opening the garage.
        const size_t heard = MenuScene::Heard();
        // The handler is called directly because the Buy button is hidden for an owned vehicle,
        // and the third row must still show that a call to it sells nothing.
        garage.listener()->OnPress_UnlockVehicle();
        garage.game.RunFrames(1);

        EXPECT_EQ(garage.data().goldCoins, c.coinsAfter);
        // Vehicle 0 is owned from the start, so its flag stays true although nothing was bought.
        // The three rows expect true, false and true.
        EXPECT_EQ(garage.data().unlockedVehicles[static_cast<size_t>(c.vehicle)], c.bought || c.vehicle == 0);
        EXPECT_EQ(garage.Text("Coins/Amount"), std::to_string(c.coinsAfter));
        const bool boxOpen = garage.Root("LowCoinVehicleBuy") != nullptr;
        // The box belongs to the second row alone: being short of coins opens it, while pressing
        // for a vehicle already owned does not.
        EXPECT_EQ(boxOpen, !c.bought && c.vehicle != 0);
        if (c.bought) {
            EXPECT_TRUE(garage.Shown("Play"));
            EXPECT_FALSE(garage.Shown("Card/Buy"));
            const auto clips = MenuScene::OneShotsSince(heard);
            // Menu_Enter has to be the first sound of the press. The coin sound may come anywhere
            // after it, so it is searched for.
            EXPECT_EQ(clips.front(), "Menu_Enter");
            EXPECT_NE(std::find(clips.begin(), clips.end(), "coinEffect"), clips.end());
        }
        if (c.vehicle == 1 && !c.bought) {
            // Nothing changed: the flag stays down and the box tells the price and the balance.
            EXPECT_FALSE(garage.data().unlockedVehicles[1]);
            EXPECT_EQ(garage.TextOf("LowCoinVehicleBuy/Card/Message"), "This ride costs 300 coins and you have 299.");
            EXPECT_EQ(garage.TextOf("LowCoinVehicleBuy/Card/Name"), "Hatchback");
        }
    }
}

TEST(GaragePurchase, ThePurchaseIsOnDiskAtOnceWithTheLowerBalanceAndTheVehicle) {
    Garage garage;
    garage.Open();
    garage.listener()->ShowVehicle(1);
    // No frame is run between this press and reading the file, so the save has to be written
    // within the handler. A save put off to a later frame would fail here.
    garage.listener()->OnPress_UnlockVehicle();
    // No scene load, focus change or quit since: the save file already holds both.
    const auto saved = garage.game.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    // 640 coins less the price of 300.
    EXPECT_EQ(saved->goldCoins, 340);
    ASSERT_GT(saved->unlockedVehicles.size(), 1u);
    EXPECT_TRUE(saved->unlockedVehicles[1]);
}

TEST(GaragePurchase, VehicleEventsReachTheAnalyticsFileOnlyWithConsent) {
    for (const bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        AllData record = Garage::Player();
        record.userConsent = consent;
        record.goldCoins = 5000;
        Garage garage(record);
        // Has to come before the purchases: the test expects both events in the file, and events
        // are sent only once the client has answered.
        garage.AnalyticsReady();
        garage.Open();
        garage.listener()->ShowVehicle(2);
        garage.listener()->OnPress_UnlockVehicle();
        // Makes a rewarded break available, so that FreeRide unlocks vehicle 4 by the second
        // route, without coins.
        garage.ads()->CanShowRewarded = true;
        garage.listener()->ShowVehicle(4);
        garage.Tap("FreeRide");
        garage.game.RunFrames(1);
        // Both unlocks must succeed with and without consent. This shows that an empty event list
        // comes from the missing consent and not from purchases that did not happen.
        EXPECT_TRUE(garage.data().unlockedVehicles[2] && garage.data().unlockedVehicles[4]);
        // The event names count vehicles from 1, so index 2 gives Car_3 and index 4 gives Car_5.
        // The ending tells how the vehicle was unlocked.
        const auto names = test::EventNames(test::ReadAnalyticsEvents(garage.game.data.path()));
        if (consent) EXPECT_EQ(names, (std::vector<std::string>{"Car_3_Unlocked_Coins", "Car_5_Unlocked_Ad"}));
        else EXPECT_TRUE(names.empty());
    }
}

TEST(GarageRewards, WithoutABreakTheSorryBoxOpensAndNothingChanges) {
    for (const char* button : {"FreeCoins", "FreeRide"}) {
        SCOPED_TRACE(button);
        Garage garage;
        garage.Open();
        // A locked vehicle is needed because the FreeRide button is hidden for an owned one.
        garage.listener()->ShowVehicle(1);
        // Set after the garage is open, so the buttons have to look at the flag when pressed and
        // not when the panel is shown.
        garage.ads()->CanShowRewarded = false;
        const size_t heard = MenuScene::Heard();
        garage.Tap(button);
        garage.game.RunFrames(1);
        EXPECT_EQ(MenuScene::OneShotsSince(heard).front(), "Menu_Option");
        EXPECT_EQ(garage.Messages(), std::vector<std::string>{"SORRY | Ads not available yet"});
        EXPECT_TRUE(garage.Root("Message")->GetComponent<MessageListner>()->timer);
        EXPECT_EQ(garage.data().goldCoins, 640);
        EXPECT_FALSE(garage.data().unlockedVehicles[1]);
        EXPECT_EQ(garage.Root("SponsorBreak"), nullptr);
    }
}

TEST(GarageRewards, WithABreakTheRewardComesBeforeTheBreak) {
    Garage garage;
    garage.Open();
    garage.ads()->CanShowRewarded = true;
    garage.Tap("FreeCoins");
    // The free coins add 100 to the starting 640. The balance is read straight after the press,
    // while the break itself is looked for only after two more frames at the end of the test.
    EXPECT_EQ(garage.data().goldCoins, 740);
    EXPECT_EQ(garage.Text("Coins/Amount"), "740");

    // Set again before the second press, so that FreeRide does not depend on what the first break
    // did to the flag.
    garage.ads()->CanShowRewarded = true;
    garage.listener()->ShowVehicle(1);
    garage.Tap("FreeRide");
    EXPECT_TRUE(garage.data().unlockedVehicles[1]);
    EXPECT_EQ(garage.data().goldCoins, 740) << "a free unlock costs nothing";
    EXPECT_TRUE(garage.Shown("Play"));
    garage.game.RunFrames(2);
    EXPECT_NE(garage.Root("SponsorBreak"), nullptr);
}

TEST(LowCoinBox, StoreOpensTheStoreAndFreeOffersTheBreakForItsVehicle) {
    AllData record = Garage::Player();
    record.goldCoins = 10;
    {
        // The inner block destroys this menu before the loop below starts new ones from the same
        // record.
        Garage garage(record);
        garage.Open();
        garage.listener()->ShowVehicle(5);
        garage.listener()->OnPress_UnlockVehicle();
        garage.game.RunFrames(1);
        garage.Press("LowCoinVehicleBuy/Card/Store");
        garage.game.RunFrames(1);
        EXPECT_EQ(garage.Root("LowCoinVehicleBuy"), nullptr);
        EXPECT_NE(garage.Root("Store"), nullptr);
    }
    for (const bool breakReady : {true, false}) {
        SCOPED_TRACE(breakReady);
        Garage garage(record);
        garage.Open();
        garage.listener()->ShowVehicle(5);
        garage.listener()->OnPress_UnlockVehicle();
        garage.game.RunFrames(1);
        // Changed while the box is already open, so its Unlock button must read the flag at the
        // press.
        garage.ads()->CanShowRewarded = breakReady;
        garage.Press("LowCoinVehicleBuy/Card/Unlock");
        garage.game.RunFrames(1);
        EXPECT_EQ(garage.Root("LowCoinVehicleBuy"), nullptr);
        // The box must unlock the vehicle it was opened for. Without a break the vehicle stays
        // locked and one message box opens in its place; in both cases the 10 coins are untouched.
        EXPECT_EQ(garage.data().unlockedVehicles[5], breakReady);
        EXPECT_EQ(garage.data().goldCoins, 10);
        EXPECT_EQ(garage.Messages().size(), breakReady ? 0u : 1u);
    }
}

TEST(GarageKeys, BackStepsToTheLevelSelectionUnlessABoxIsOnTop) {
    AllData record = Garage::Player();
    // With no coins the press on a vehicle costing 300 is sure to open the box that this test
    // needs on top.
    record.goldCoins = 0;
    Garage garage(record);
    garage.Open();
    garage.listener()->ShowVehicle(1);
    garage.listener()->OnPress_UnlockVehicle();
    garage.game.RunFrames(1);
    // The box takes the first press and closes; the garage stays.
    garage.Key(KeyCode::Escape);
    garage.game.RunFrames(1);
    EXPECT_EQ(garage.Root("LowCoinVehicleBuy"), nullptr);
    EXPECT_EQ(garage.MenuScene::Shown(), std::vector<std::string>{"VehicleSelection"});
    // Taken after the box has closed, so that the list holds only the sound of the second Escape.
    const size_t heard = MenuScene::Heard();
    garage.Key(KeyCode::Escape);
    EXPECT_EQ(MenuScene::OneShotsSince(heard), std::vector<std::string>{"Back_From_Menu"});
    EXPECT_EQ(garage.MenuScene::Shown(), std::vector<std::string>{"LevelSelection"});
    // The garage's camera films only while the garage is shown.
    EXPECT_FALSE(garage.listener()->garageCamera->activeSelf());
}

TEST(Showcase, PlayTakesTheShownVehicleOnEvenLockedAndTheGarageShowsIt) {
    Garage garage;
    MenuListner* showcase = garage.game.world.Find("Menu/Main")->GetComponent<MenuListner>();
    EXPECT_EQ(showcase->curVehicleIndex, 0);
    EXPECT_EQ(garage.Models().size(), 1u);
    garage.Press("Menu/Main/Safe/Next");
    EXPECT_EQ(showcase->curVehicleIndex, 1);
    garage.Press("Menu/Main/Safe/Prev");
    garage.Press("Menu/Main/Safe/Prev");
    EXPECT_EQ(showcase->curVehicleIndex, vehicleCount - 1);
    // The presses so far went 0, 1, 0, 27. These two step on to 0 and then 1, so Play is pressed
    // on a locked vehicle.
    garage.Press("Menu/Main/Safe/Next");
    garage.Press("Menu/Main/Safe/Next");

    const size_t heard = MenuScene::Heard();
    garage.Press("Menu/Main/Safe/Play");
    EXPECT_EQ(MenuScene::OneShotsSince(heard), std::vector<std::string>{"Start_Race_Sound"});
    // Play stores vehicle 1 as the selected one without unlocking it, which is why the garage
    // below opens on it and hides its own Play.
    EXPECT_EQ(garage.data().lastSelectedVehicle, 1);
    EXPECT_EQ(garage.MenuScene::Shown(), std::vector<std::string>{"ModeSelection"});

    // The garage takes over the spot with the same vehicle, locked: no Play until it is bought.
    garage.Open();
    garage.game.RunFrames(1);
    EXPECT_EQ(garage.Text("Card/Name"), "Hatchback");
    EXPECT_FALSE(garage.Shown("Play"));
    // The showcase and the garage share the turntable. A model left behind by the showcase would
    // make this 2.
    EXPECT_EQ(garage.Models().size(), 1u);
    EXPECT_TRUE(garage.listener()->garageCamera->activeSelf());
}

TEST(Showcase, BackKeyAsksToQuitOnlyWhenTheMenuIsOnTop) {
    Garage garage;
    ConsoleCapture console;
    garage.Press("Menu/Main/Safe/Settings");
    garage.game.RunFrames(1);
    garage.Key(KeyCode::Escape); // closes the settings card, nothing more
    garage.game.RunFrames(1);
    // Checked before the second Escape, so that a quit request caused by the first one cannot be
    // taken for the expected one.
    EXPECT_FALSE(console.Contains("UI/Quit"));
    const size_t heard = MenuScene::Heard();
    garage.Key(KeyCode::Escape);
    EXPECT_EQ(MenuScene::OneShotsSince(heard), std::vector<std::string>{"Back_From_Menu"});
    // The quit dialog is asked for by its asset name.
    EXPECT_TRUE(console.Contains("UI/Quit") || garage.Root("Quit") != nullptr);
}

TEST(Showcase, EightCompletedRampLevelsOpenStuntWhenTheMenuStarts) {
    AllData record = Garage::Player();
    record.completedLevels_Mode1.assign(20, false);
    // Marks indices 0 to 7 before the menu is built, because the unlock is worked out from the
    // record during start-up. No level is finished in the running menu.
    for (int i = 0; i < 8; ++i) record.completedLevels_Mode1[static_cast<size_t>(i)] = true;
    Garage garage(record);
    EXPECT_TRUE(garage.data().mode2Unlocked);
    EXPECT_EQ(garage.Messages(), std::vector<std::string>{"You have unlocked STUNT Mode. | Congratulations"});
}

TEST(GarageContent, RecordAndModelCountsThatDifferAreReportedAndTheModelsStillShow) {
    // Uses a small content folder of its own in place of the real assets, so that the number of
    // records and the number of models can be made to differ.
    test::TempDir content;
    content.WriteAsset("Scenes/Build", R"({"kind": "build", "scenes": ["Scenes/Start"]})");
    content.WriteAsset("Scenes/Start", R"({"kind": "scene", "objects": [
        {"name": "Services", "components": [{"type": "ToolsManager"}, {"type": "DataBase"}, {"type": "GameManager"}]},
        {"name": "Spot"},
        {"name": "Garage", "components": [{"type": "VehicleSelectionListner",
                                           "fields": {"vehicleSpawnPosition": {"ref": "Spot"}}}]}]})");
    // Two vehicle records are written but only one model prefab, which is the mismatch the report
    // must name.
    for (const char* name : {"01- One", "02- Two"})
        content.WriteAsset(std::string("Scriptable/Vehicles/") + name,
                           R"({"kind": "record", "type": "VehicleSelection_Vehicle", "fields": {"name": "x"}})");
    content.WriteAsset("Prefabs/Vehicles/01- One", R"({"kind": "prefab", "root": {"name": "One"}})");

    // Has to exist before Launch, since the report is printed while the scene starts.
    ConsoleCapture console;
    test::GameHarness game(content.path());
    game.Launch();
    EXPECT_TRUE(console.Contains("Data issue. Scriptables are not equal to Vehicle Prefabs"));
    EXPECT_EQ(game.world.Find("Spot")->transform()->childCount(), 1);
    // Browsing goes round the models: with one, Next stays on it.
    auto* garage = game.world.Find("Garage")->GetComponent<VehicleSelectionListner>();
    // One model means that one step on from 0 wraps back to 0. Counting the two records would give
    // 1, an index with no model.
    garage->OnPress_Next();
    EXPECT_EQ(garage->curVehicleIndex, 0);
}

} // namespace
} // namespace vq
