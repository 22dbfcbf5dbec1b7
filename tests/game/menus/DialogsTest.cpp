// The store, the settings, the are-you-sure before the privacy question, the quit dialog and the
// language panel, pressed through their real assets over the running menu scene.

#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/SoundManager.h"
#include "game/menus/StoreListner.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/TestPaa.h"
#include "game/ui/MessageListner.h"
#include "packages/ads/LocalAdsProvider.h"
#include "packages/analytics/AnalyticsClient.h"
#include "tests/game/menus/MenuScene.h"
#include "tests/support/AnalyticsFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MenuScene;
using Clips = std::vector<std::string>;

// Looks for the panel in the shell's list of open UI objects. Being in the scene is not enough: a
// panel can exist as a root without being listed.
bool Listed(MenuScene& menu, const GameObject* panel) {
    for (const auto& open : menu.shell()->activeUiObjects)
        if (open.Get() == panel) return true;
    return false;
}

// Gives null when the path or the component is missing. The tests use the result without checking
// it, so the panel must already be open.
template <class T> T* Widget(MenuScene& menu, const std::string& path) {
    GameObject* go = menu.game.world.Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Asks ToolsManager on each call instead of keeping a pointer, so a test that builds a second
// MenuScene does not go on using the first one's sound manager.
SoundManager& Sound() { return *ToolsManager::SoundManager(); }

TEST(Store, ShowsTheBalancesAndPaysExactlyOneHundredCoinsOnlyWithABreak) {
    // A fresh scene for each case, so the 100 coins paid in the first cannot show up in the
    // second.
    for (const bool breakReady : {true, false}) {
        SCOPED_TRACE(breakReady ? "a break to show" : "no break to show");
        AllData record = MenuScene::ReturningPlayer();
        record.totalStar = 7;
        MenuScene menu(record);
        menu.Press("Menu/Main/Safe/Store");
        menu.game.RunFrames(1);
        EXPECT_EQ(menu.TextOf("Store/Safe/Card/Coins/Amount"), "640");
        EXPECT_EQ(menu.TextOf("Store/Safe/Card/Stars/Amount"), "7");
        EXPECT_TRUE(Listed(menu, menu.Root("Store")));

        ads::LocalAdsProvider* provider = AdsManager::Instance->provider();
        // Checked before the flag is overwritten, because the next line would hide a provider that
        // never got a break ready.
        ASSERT_TRUE(AdsManager::Instance->CanShowRewarded) << "the provider has a break ready after start-up";
        AdsManager::Instance->CanShowRewarded = breakReady;
        const size_t heard = MenuScene::Heard();
        menu.Press("Store/Safe/Card/FreeCoins/Get");
        // Only the first sound is compared, since the two outcomes may add different sounds after
        // the button's own.
        EXPECT_EQ(MenuScene::OneShotsSince(heard).front(), "Menu_Option");
        if (breakReady) {
            // Paid at once, before the break has run at all; the balance label follows.
            EXPECT_EQ(menu.data().GoldCoins(), 740);
            EXPECT_TRUE(provider->breakShowing());
            EXPECT_EQ(menu.TextOf("Store/Safe/Card/Coins/Amount"), "740");
            EXPECT_EQ(menu.Root("Message"), nullptr);
            // Runs eight seconds of unscaled time, long enough for the break to finish, so a
            // second payment at its end would be seen.
            menu.game.RunUntil(menu.game.world.time.unscaledTime + 8);
            EXPECT_FALSE(provider->breakShowing());
            EXPECT_EQ(menu.data().GoldCoins(), 740) << "the end of the break pays nothing more";
        } else {
            menu.game.RunFrames(1);
            EXPECT_EQ(menu.data().GoldCoins(), 640);
            EXPECT_FALSE(provider->breakShowing());
            EXPECT_EQ(menu.TextOf("Message/Card/Message"), "SORRY");
            EXPECT_EQ(menu.TextOf("Message/Card/Heading"), "Ads not available yet");
            // This refusal carries the timer flag, unlike the congratulations box in the next
            // test.
            EXPECT_TRUE(menu.Root("Message")->GetComponent<MessageListner>()->timer);
            // The box's Buy coins closes onto the store it was opened over, not a second store.
            menu.Press("Message/Card/BuyCoins");
            menu.game.RunFrames(1);
            EXPECT_EQ(menu.Root("Message"), nullptr);
            // Counts store components across the world, because looking up the root by name would
            // not reveal a second store.
            EXPECT_EQ(menu.game.world.FindObjectsOfType<StoreListner>().size(), 1u);
        }
        // Coins changed elsewhere reach the open store.
        menu.data().GoldCoins(5000);
        menu.game.RunFrames(1);
        EXPECT_EQ(menu.TextOf("Store/Safe/Card/Coins/Amount"), "5000");
    }
}

TEST(Store, CoinsReceivingMessageOpensTheCongratulations) {
    MenuScene menu;
    menu.shell()->InstantiateUI_Shop();
    menu.game.RunFrames(1);
    // Called directly, without a video, to check the box on its own; it says that coins came but
    // none are paid here.
    menu.Root("Store")->GetComponent<StoreListner>()->CoinsReceiving_Message();
    menu.game.RunFrames(1);
    EXPECT_EQ(menu.TextOf("Message/Card/Message"), "CONGRATULATIONS");
    EXPECT_EQ(menu.TextOf("Message/Card/Heading"), "You have recieved 100 free coins");
    EXPECT_FALSE(menu.Root("Message")->GetComponent<MessageListner>()->timer);
}

TEST(MessageBox, BuyCoinsOpensTheStore) {
    MenuScene menu;
    menu.shell()->Instantiate_Message("Insufficient coins.", "Message", false);
    menu.game.RunFrames(1);
    const size_t heard = MenuScene::Heard();
    menu.Press("Message/Card/BuyCoins");
    menu.game.RunFrames(1);
    // The whole list is compared, so the press must make exactly one sound.
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"buttonPress"});
    EXPECT_EQ(menu.Root("Message"), nullptr);
    ASSERT_NE(menu.Root("Store"), nullptr);
    EXPECT_TRUE(Listed(menu, menu.Root("Store")));
}

TEST(Settings, ShowsTheSavedValuesAndASliderMovedToZeroSilencesItsChannelAndStoresZero) {
    // The channel is read through a function because the table is built before any MenuScene, when
    // there is no sound manager to point at yet.
    struct Case {
        const char* slider;
        std::function<float()> channel;
        std::function<float(const AllData&)> saved;
    };
    const Case cases[] = {
        {"Music", [] { return Sound().musicSource->volume(); }, [](const AllData& d) { return d.musicVolume; }},
        {"Sound", [] { return Sound().soundSource->volume(); }, [](const AllData& d) { return d.soundVolume; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        AllData record = MenuScene::ReturningPlayer();
        record.musicVolume = 0.3f;
        record.soundVolume = 0.8f;
        // The sound channel starts switched off and music is left on, so the two switches must
        // show different states while both sliders still show their saved volumes.
        record.gameSound = false;
        MenuScene menu(record);
        // The house banner is ready a moment after start-up; it comes and goes with the panel.
        ads::LocalAdsProvider* provider = AdsManager::Instance->provider();
        menu.Press("Menu/Main/Safe/Settings");
        menu.game.RunFrames(1);
        EXPECT_TRUE(provider->rectBannerShown());
        EXPECT_FLOAT_EQ(Widget<Slider>(menu, "Settings/Safe/Card/Music/Volume")->value, 0.3f);
        EXPECT_FLOAT_EQ(Widget<Slider>(menu, "Settings/Safe/Card/Sound/Volume")->value, 0.8f);
        EXPECT_TRUE(Widget<Toggle>(menu, "Settings/Safe/Card/Music/Switch")->isOn);
        EXPECT_FALSE(Widget<Toggle>(menu, "Settings/Safe/Card/Sound/Switch")->isOn);
        EXPECT_EQ(menu.TextOf("Settings/Safe/Card/Version"), "V" + std::string(Application::version()));

        // Switched on to hear it, then the slider all the way down.
        Widget<Toggle>(menu, std::string("Settings/Safe/Card/") + c.slider + "/Switch")->SetIsOn(true);
        EXPECT_GT(c.channel(), 0);
        Widget<Slider>(menu, std::string("Settings/Safe/Card/") + c.slider + "/Volume")->SetValue(0);
        EXPECT_EQ(c.channel(), 0);
        // Exactly zero has to be stored as a real choice, not replaced by a default or a smallest
        // volume.
        EXPECT_EQ(c.saved(menu.data()), 0);

        menu.Press("Settings/Safe/Card/Close");
        menu.game.RunFrames(1);
        EXPECT_EQ(menu.Root("Settings"), nullptr);
        EXPECT_FALSE(provider->rectBannerShown());
    }
}

TEST(Settings, SwitchesAndVolumesSurviveARestartAndASwitchedOffChannelStaysSilent) {
    // Lives outside the block below, which ends the first scene before the second is built from
    // this copy.
    AllData saved;
    {
        MenuScene first;
        first.Press("Menu/Main/Safe/Settings");
        first.game.RunFrames(1);
        Widget<Slider>(first, "Settings/Safe/Card/Music/Volume")->SetValue(0.25f);
        Widget<Slider>(first, "Settings/Safe/Card/Sound/Volume")->SetValue(0.6f);
        Widget<Toggle>(first, "Settings/Safe/Card/Sound/Switch")->SetIsOn(false);
        EXPECT_FLOAT_EQ(Sound().musicSource->volume(), 0.25f);
        // The switch silences the channel without touching the stored slider value; the two are
        // kept apart.
        EXPECT_EQ(Sound().soundSource->volume(), 0);
        // A slider moved while its channel is switched off is kept for when it is switched on.
        Widget<Slider>(first, "Settings/Safe/Card/Sound/Volume")->SetValue(0.65f);
        EXPECT_EQ(Sound().soundSource->volume(), 0);
        // The game is closed: the save is written on the way out.
        first.game.world.SendApplicationQuit();
        const auto record = first.game.SavedRecord();
        ASSERT_TRUE(record.has_value());
        saved = *record;
    }
    MenuScene second(saved);
    // Checked before the settings panel is opened, so the saved volumes must have been applied by
    // start-up itself.
    EXPECT_FLOAT_EQ(Sound().musicSource->volume(), 0.25f);
    EXPECT_EQ(Sound().soundSource->volume(), 0) << "switched off before the restart, silent after it";
    second.Press("Menu/Main/Safe/Settings");
    second.game.RunFrames(1);
    EXPECT_FLOAT_EQ(Widget<Slider>(second, "Settings/Safe/Card/Music/Volume")->value, 0.25f);
    EXPECT_FLOAT_EQ(Widget<Slider>(second, "Settings/Safe/Card/Sound/Volume")->value, 0.65f);
    EXPECT_TRUE(Widget<Toggle>(second, "Settings/Safe/Card/Music/Switch")->isOn);
    EXPECT_FALSE(Widget<Toggle>(second, "Settings/Safe/Card/Sound/Switch")->isOn);
    // Switched on again, the sound plays at its slider's volume.
    Widget<Toggle>(second, "Settings/Safe/Card/Sound/Switch")->SetIsOn(true);
    // 0.65 is the value set while the channel was off, not the earlier 0.6, and it has come
    // through the save as well.
    EXPECT_FLOAT_EQ(Sound().soundSource->volume(), 0.65f);
}

TEST(Settings, PrivacyLinkOpensThePolicyPage) {
    MenuScene menu;
    menu.Press("Menu/Main/Safe/Settings");
    menu.game.RunFrames(1);
    // Marked once the panel is open, so the sounds of getting there are not counted.
    const size_t heard = MenuScene::Heard();
    menu.Press("Settings/Safe/Card/PrivacyPolicy");
    EXPECT_EQ(Application::lastOpenedURL(), "https://velquor.game/privacy");
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"buttonPress"});
}

/// Opens the privacy question again from the settings, as a player withdraws the consent.
void AskAgain(MenuScene& menu) {
    // Needs the main menu on screen and leaves the privacy question open for the caller to answer.
    menu.Press("Menu/Main/Safe/Settings");
    menu.game.RunFrames(1);
    menu.Press("Settings/Safe/Card/Withdraw");
    menu.game.RunFrames(1);
    // A failed ASSERT here returns from this helper only; the calling test would carry on.
    ASSERT_NE(menu.Root("Sure"), nullptr);
    menu.Press("Sure/Safe/Card/Yes");
    menu.game.RunFrames(1);
    EXPECT_EQ(menu.Root("Sure"), nullptr);
    ASSERT_NE(menu.Root("PrivacyPolicy"), nullptr);
}

TEST(Consent, WithdrawnTheEventsFileStopsAtOnceAndGivenAgainItGoesOn) {
    MenuScene menu;
    // Waits for the analytics client's background checks, then runs two frames so that the menu
    // can take up the result. Without this, the first events could be sent before analytics is
    // ready.
    analytics::AnalyticsClient::WaitForPendingChecks();
    menu.game.RunFrames(2);
    ASSERT_TRUE(menu.shell()->analyticsInitialized);
    // Reads the file again on each call, so the comparisons see what has really been written and
    // in which order.
    auto events = [&] { return test::EventNames(test::ReadAnalyticsEvents(menu.game.data.path())); };
    // Both ways the game sends events: its own events and the host's.
    auto sendBoth = [&](const std::string& name) {
        // Each call adds two names through separate routes, for example "before" and then
        // "before_host". A route that ignored the consent would leave its own name in the file.
        AnalyticsEvents* game = menu.game.world.CreateGameObject("Events")->AddComponent<AnalyticsEvents>();
        game->TriggerAnalyticsEvent(name);
        TestPaa::Instance(menu.game.world)->LogEvent(name + "_host");
    };
    sendBoth("before");
    ASSERT_EQ(events(), (std::vector<std::string>{"before", "before_host"}));

    AskAgain(menu);
    menu.Press("PrivacyPolicy/No");
    EXPECT_FALSE(menu.data().userConsent);
    sendBoth("withdrawn"); // the same frame: the menu has not reloaded yet
    // Completes the menu reload that the answer started, so the next events are sent from the new
    // scene and must be held back there as well.
    menu.FinishSceneLoad();
    sendBoth("reloaded");
    EXPECT_EQ(events(), (std::vector<std::string>{"before", "before_host"})) << "not one line after No";

    // Runs through the reloaded menu with consent still off, so these presses must not add lines
    // either.
    AskAgain(menu);
    menu.Press("PrivacyPolicy/Yes");
    sendBoth("again");
    // The two names after the old ones come from the privacy panel's own handler: consent must
    // already count when it reports the Yes. Nothing sent while consent was off turns up later.
    EXPECT_EQ(events(), (std::vector<std::string>{"before", "before_host", "PrivacyPolicyListner OnPress_Yes.",
                                                  "PrivacyPolicyListner PressClose.", "again", "again_host"}));
}

TEST(Quit, NoClosesTheDialogAndYesEndsTheGameWithTheSaveWritten) {
    MenuScene menu;
    // The quit request is global to the process, so one left by another test is cleared before it
    // is checked.
    Application::ResetQuitRequest();
    menu.shell()->InstantiateUI_Quit();
    menu.game.RunFrames(1);
    size_t heard = MenuScene::Heard();
    menu.Press("Quit/Safe/Card/No");
    menu.game.RunFrames(1);
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"buttonPress"});
    EXPECT_EQ(menu.Root("Quit"), nullptr);
    EXPECT_FALSE(Application::quitRequested());

    // Changed in memory only, so finding 1234 on disk at the end proves that quitting wrote the
    // save.
    menu.data().GoldCoins(1234); // not on disk yet
    menu.shell()->InstantiateUI_Quit();
    menu.game.RunFrames(1);
    heard = MenuScene::Heard();
    menu.Press("Quit/Safe/Card/Yes");
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"buttonPress"});
    EXPECT_TRUE(Application::quitRequested());
    // The executable's frame loop ends at the request and sends the quit to the game.
    menu.game.world.SendApplicationQuit();
    // Cleared again so that later tests do not start with a pending quit.
    Application::ResetQuitRequest();
    const auto saved = menu.game.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->goldCoins, 1234);
}

TEST(Dialogs, EachClosesWithTheBackKeyOneAtATime) {
    // The name is both the root object's name and the label in a failure. The expected sounds are
    // the complete list, so the empty one for Sure means that it closes silently.
    struct Case {
        const char* name;
        std::function<void(GameManager&)> open;
        Clips heard;
        bool listed;
    };
    const Case cases[] = {
        {"Store", [](GameManager& g) { g.InstantiateUI_Shop(); }, {"Back_From_Menu"}, true},
        {"Settings", [](GameManager& g) { g.InstantiateUI_Settings(); }, {"Back_From_Menu"}, true},
        {"Sure", [](GameManager& g) { g.Instantiate_Sure(); }, {}, true},
        {"Quit", [](GameManager& g) { g.InstantiateUI_Quit(); }, {"buttonPress"}, true},
        {"LanguagePanel", [](GameManager& g) { g.InstantiateUI_LanguagePanel(); }, {"Back_From_Menu"}, true},
    };
    // One scene serves all the cases, so each dialog must be gone completely before the next is
    // opened.
    MenuScene menu;
    Application::ResetQuitRequest();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*menu.shell());
        menu.game.RunFrames(1);
        ASSERT_NE(menu.Root(c.name), nullptr);
        EXPECT_EQ(Listed(menu, menu.Root(c.name)), c.listed);
        const size_t heard = MenuScene::Heard();
        menu.Key(KeyCode::Escape);
        EXPECT_EQ(menu.Root(c.name), nullptr);
        EXPECT_EQ(MenuScene::OneShotsSince(heard), c.heard);
        // With a dialog open the back key must only close it, even for the quit dialog, and must
        // not ask the application to end.
        EXPECT_FALSE(Application::quitRequested());
    }
    // Stacked, the back key closes the one on top first.
    menu.shell()->InstantiateUI_Settings();
    menu.game.RunFrames(1);
    // Opens the are-you-sure over the settings, so two panels are listed and one key press may
    // remove only the upper one.
    menu.Press("Settings/Safe/Card/Withdraw");
    menu.game.RunFrames(1);
    menu.Key(KeyCode::Escape);
    EXPECT_EQ(menu.Root("Sure"), nullptr);
    EXPECT_NE(menu.Root("Settings"), nullptr);
    menu.Key(KeyCode::Escape);
    EXPECT_EQ(menu.Root("Settings"), nullptr);
    // After both are closed the main menu alone remains in the list; an entry left behind by a
    // closed dialog would show here.
    ASSERT_EQ(menu.shell()->activeUiObjects.size(), 1u);
    EXPECT_EQ(menu.shell()->activeUiObjects[0].Get(), menu.game.world.Find("Menu/Main"));
}

} // namespace
} // namespace vq
