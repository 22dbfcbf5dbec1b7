// The main menu, the cards it opens, the coin burst and the more-games scene, pressed through their
// real assets in the running menu scene.

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SoundManager.h"
#include "game/menus/MainMenuListner.h"
#include "game/services/AdIconHandler.h"
#include "tests/game/menus/MenuScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::MenuScene;
using Clips = std::vector<std::string>;

// Each test starts the game through a fresh MenuScene, with a saved record and a null audio
// backend, and acts on the running menu by object path, by key or through the shell. The results
// are read from the last opened link, the audio recorder, the live save data and the objects left
// in the world. The recorder's log only grows, so a test takes a mark with Heard() before an
// action and gives it to OneShotsSince() afterwards. Steps that finish later, such as closing a
// card or loading a scene, need frames run before they are checked.
TEST(MainMenu, LinkButtonsOpenTheirPagesThroughTheSafeOpenerWithAClick) {
    MenuScene menu;
    const struct {
        const char* button;
        std::string link;
    } cases[] = {
        {"RateUs", menu.shell()->Get_RateUsLink()},
        {"Privacy", "https://velquor.game/privacy"},
        {"Share", "https://velquor.game/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The mark is taken anew for each button, so a click from the previous pass can't satisfy
        // this one. Comparing the whole list also fails on a second sound.
        const size_t heard = MenuScene::Heard();
        menu.Press(std::string("Menu/Main/Safe/") + c.button);
        EXPECT_EQ(Application::lastOpenedURL(), c.link);
        EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"buttonPress"});
    }
    // The share sequence opens the share page too (the desktop has no share sheet), once the
    // frame is over.
    menu.Press("Menu/Main/Safe/Privacy");
    // Share was the last link of the loop, so Privacy is pressed first. Without that, the check
    // below would pass even if this call opened nothing.
    menu.game.world.Find("Menu/Main")->GetComponent<MainMenuListner>()->OnAndroidTextSharingClick();
    menu.game.RunFrames(1);
    EXPECT_EQ(Application::lastOpenedURL(), "https://velquor.game/share");
}

TEST(MainMenu, CoinLabelFollowsTheBalanceWhileShownAndCatchesUpWhenShownAgain) {
    MenuScene menu;
    const std::string label = "Menu/Main/Safe/Coins/Amount";
    EXPECT_EQ(menu.TextOf(label), "640");
    // No frame runs between the new balance and the check, so the label has to follow the change
    // itself and not a later refresh.
    menu.data().GoldCoins(905);
    EXPECT_EQ(menu.TextOf(label), "905");

    // Hidden, it leaves the open panels; shown again, it shows the balance of that moment.
    GameObject* main = menu.game.world.Find("Menu/Main");
    menu.switcher()->ShowNextUI();
    for (const auto& open : menu.shell()->activeUiObjects) EXPECT_NE(open.Get(), main);
    // The balance changes while the panel is hidden, so the 1200 below can only come from the
    // panel reading it on being shown again.
    menu.data().GoldCoins(1200);
    menu.switcher()->ShowPrevUI();
    EXPECT_EQ(menu.TextOf(label), "1200");
}

TEST(MainMenu, PlayStepsOnAndTheCardsOpenCloseAndSwitchTheSound) {
    AllData record = MenuScene::ReturningPlayer();
    // Music starts off and sound on, so the two switches must each show their own saved value to
    // pass.
    record.gameMusic = false;
    MenuScene menu(record);

    size_t heard = MenuScene::Heard();
    menu.Press("Menu/Main/Safe/Play");
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"Start_Race_Sound"});
    EXPECT_EQ(menu.Shown(), std::vector<std::string>{"ModeSelection"});
    menu.switcher()->ShowPrevUI();

    heard = MenuScene::Heard();
    menu.Press("Menu/Main/Safe/Settings");
    menu.game.RunFrames(1);
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"Menu_Enter"});
    // Root() skips objects already marked for destruction, which makes it fit for both the open
    // check here and the closed check after Escape.
    GameObject* settings = menu.Root("Settings");
    ASSERT_NE(settings, nullptr);
    Toggle* music = settings->transform()->Find("Safe/Card/Music/Switch")->gameObject()->GetComponent<Toggle>();
    Toggle* sound = settings->transform()->Find("Safe/Card/Sound/Switch")->gameObject()->GetComponent<Toggle>();
    EXPECT_FALSE(music->isOn);
    EXPECT_TRUE(sound->isOn);
    EXPECT_EQ(settings->transform()->Find("Safe/Card/Version")->gameObject()->GetComponent<Text>()->text,
              "V" + std::string(Application::version()));
    // The switches start opposite and are both flipped. Each must write to the live record at
    // once, and turning sound off must also silence the effect source.
    music->SetIsOn(true);
    EXPECT_TRUE(menu.data().gameMusic);
    sound->SetIsOn(false);
    EXPECT_FALSE(menu.data().gameSound);
    EXPECT_EQ(ToolsManager::SoundManager()->soundSource->volume(), 0);

    // The back key closes the card on top and nothing under it.
    menu.Key(KeyCode::Escape);
    menu.game.RunFrames(1);
    EXPECT_EQ(menu.Root("Settings"), nullptr);
    EXPECT_EQ(menu.Shown(), std::vector<std::string>{"Main"});

    menu.Press("Menu/Main/Safe/Store");
    menu.game.RunFrames(1);
    ASSERT_NE(menu.game.world.Find("Store/Safe/Card/Close"), nullptr);
    heard = MenuScene::Heard();
    menu.Press("Store/Safe/Card/Close");
    menu.game.RunFrames(1);
    EXPECT_EQ(menu.Root("Store"), nullptr);
    // A closed card must also leave the shell's list of open panels. The exact size shows that
    // neither Settings nor Store stayed behind, and it guards the index below.
    ASSERT_EQ(menu.shell()->activeUiObjects.size(), 1u);
    EXPECT_EQ(menu.shell()->activeUiObjects[0].Get(), menu.game.world.Find("Menu/Main"));
}

TEST(CoinEffect, PlaysItsClipAndSoundFliesToTheCounterAndGoesAway) {
    MenuScene menu;
    const size_t heard = MenuScene::Heard();
    menu.shell()->Instantiate_CoinEffect();
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"coinEffect"});
    GameObject* effect = menu.game.world.Find("CoinsEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetComponent<Animation>()->IsPlaying("CoinsEffect"));

    // Nothing of it takes the pointer: under each coin lies what lay there before.
    menu.game.RunUntil(menu.game.world.time.unscaledTime + 0.2);
    UiSystem ui;
    ui.Layout(menu.game.world, {1280, 720});
    for (int i = 0; i < 12; ++i) {
        GameObject* coin = menu.game.world.Find("CoinsEffect/Coin_" + std::to_string(i));
        ASSERT_NE(coin, nullptr);
        // A null hit is fine, as nothing need lie under a coin. Only a hit whose root is the
        // effect itself means that a coin caught the pointer.
        const GameObject* hit = ui.HitTest(ui.RectOf(coin).center());
        EXPECT_TRUE(!hit || hit->transform()->root() != effect->transform()) << i;
    }
    menu.game.RunUntil(menu.game.world.time.unscaledTime + 0.5);
    // By now the last coins are on their way up to the counter in the top-right corner.
    const RectTransform* coin = effect->transform()->Find("Coin_0")->gameObject()->GetComponent<RectTransform>();
    // An anchor above 0.5 on both axes puts the coin in the right and upper half.
    EXPECT_GT(coin->anchorMin.x, 0.5f);
    EXPECT_GT(coin->anchorMin.y, 0.5f);

    menu.game.RunUntil(menu.game.world.time.unscaledTime + 0.6);
    // The effect should be destroyed by now, so it is looked up by name again and the earlier
    // pointers are not used.
    EXPECT_EQ(menu.game.world.Find("CoinsEffect"), nullptr);
}

TEST(MoreGames, OpensFromTheMenuPromotesTheHouseGamesAndGoesBack) {
    MenuScene menu;
    const size_t heard = MenuScene::Heard();
    menu.Press("Menu/Main/Safe/MoreGames");
    EXPECT_EQ(MenuScene::OneShotsSince(heard), Clips{"buttonPress"});
    // FinishSceneLoad() waits only while a load is in flight or the loading screen is up. This
    // frame lets the press start the load; otherwise the wait could end too early.
    menu.game.RunFrames(1);
    menu.FinishSceneLoad();
    ASSERT_EQ(menu.game.world.activeSceneIndex(), 4);
    EXPECT_EQ(menu.game.world.Find("Loading"), nullptr);

    const auto& links = ToolsManager::adIconHandler->GameLinks;
    ASSERT_EQ(links.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // The cards count from 1 and the links from 0, so Game_1 must open links[0].
        menu.Press("Extra/Safe/Cards/Game_" + std::to_string(i + 1) + "/Get");
        EXPECT_EQ(Application::lastOpenedURL(), links[static_cast<size_t>(i)]);
    }

    // Back and the back key both land in the menu, on its first panel.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "Escape" : "Back");
        if (key) {
            menu.Press("Menu/Main/Safe/MoreGames");
            menu.game.RunFrames(1);
            menu.FinishSceneLoad();
            ASSERT_EQ(menu.game.world.activeSceneIndex(), 4);
            menu.Key(KeyCode::Escape);
        } else {
            menu.Press("Extra/Safe/Back");
        }
        menu.game.RunFrames(1);
        menu.FinishSceneLoad();
        EXPECT_EQ(menu.game.world.activeSceneIndex(), 1);
        EXPECT_EQ(menu.Shown(), std::vector<std::string>{"Main"});
    }
}

} // namespace
} // namespace vq
