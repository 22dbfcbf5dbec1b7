// The house promotion through the real content: the loading screen over a returning player's
// start-up, the rotating ad icon, the pause panel's strip whose intro plays while the game
// stands still, and the links they open.

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdIconHandler.h"
#include "game/ui/AdIconListner.h"
#include "game/ui/DummyLoadingListener.h"
#include "game/ui/PromotionCard.h"
#include "game/ui/PromotionPanel.h"
#include "game/ui/loadingscreen.h"
#include "tests/game/menus/MenuScene.h"
#include "tests/support/LevelPanels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::GameHarness;
using test::LevelPanels;
using test::MenuScene;

/// Records the links handed to the system opener instead of opening them.
class OpenedLinks {
public:
    // The handler is one setting for the whole application and captures this object, so the
    // recorder must stay where it was built for as long as the handler is installed. Returning
    // true reports each link as opened.
    OpenedLinks() {
        Application::SetOpenURLHandler([this](std::string_view url) {
            links.emplace_back(url);
            return true;
        });
    }
    // An empty handler replaces the lambda, which would otherwise write to a destroyed list.
    ~OpenedLinks() { Application::SetOpenURLHandler({}); }
    std::vector<std::string> links;
};

// A null root is treated like a path that is not found: the failure is recorded with the path, and
// null is returned.
Transform* Part(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t;
}

TEST(LoadingScreen, CoversAReturningPlayersStartUpStaysOverTheMenuLoadAndGoesAfterFourAndAHalfSeconds) {
    Audio::UseNullBackend();
    OpenedLinks opened;
    GameHarness game;
    AllData record;
    // A returning player is one whose save has firstRun off. The save and the promotion list are
    // both written before Launch, so that start-up finds them.
    record.firstRun = false;
    game.WriteSave(record);
    // The games come from the data folder's list; a game there whose link is not a web page
    // is left out.
    game.data.Write("promotions.json", R"json({"games": [
        {"name": "HARBOUR RUN", "pitch": "Boats.", "link": "https://games.example/harbour"},
        {"name": "SHELL", "link": "file:///bin/sh"},
        {"name": "PEAK CLIMB", "pitch": "Hills.", "mark": "ring", "link": "https://games.example/peak"}]})json");
    game.Launch();
    game.RunFrames(1);
    // The screen is looked up anew on each call because it removes itself during the test. An
    // object already marked as destroyed counts as gone, even if the world still finds it.
    auto cover = [&] {
        loadingscreen* s = game.world.FindObjectOfType<loadingscreen>();
        return s && !s->gameObject()->IsDestroyed() ? s : nullptr;
    };
    ASSERT_NE(cover(), nullptr);
    GameObject* screen = cover()->gameObject();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(game.TextOf("LoadingScreen/Safe/Game_1/Name"), "HARBOUR RUN");
    // Leaving out SHELL closes the gap in the numbering: PEAK CLIMB is third in the list but takes
    // card 2, with its own mark.
    EXPECT_EQ(game.TextOf("LoadingScreen/Safe/Game_2/Name"), "PEAK CLIMB");
    EXPECT_EQ(Part(screen, "Safe/Game_2/Icon/Mark")->gameObject()->GetComponent<Image>()->sprite, "ring");

    // Half of the 4.5 s that the screen stays, so the bar should be half full.
    game.RunUntil(2.25);
    EXPECT_NEAR(cover()->progressFill->fillAmount, 0.5f, 0.02f) << "the bar fills with the countdown";
    // The cards are pressed in reverse order, so the recorded links show that each card opens its
    // own page and not simply the next in the list.
    game.Press("LoadingScreen/Safe/Game_2");
    game.Press("LoadingScreen/Safe/Game_1");
    EXPECT_EQ(opened.links, (std::vector<std::string>{"https://games.example/peak", "https://games.example/harbour"}));

    // A tenth of a second before the end the menu scene is already active, yet the screen and the
    // silence remain. Both must be gone at 4.55 s.
    game.RunUntil(4.4);
    EXPECT_EQ(game.world.activeSceneIndex(), 1) << "the menu has loaded behind it";
    ASSERT_NE(cover(), nullptr);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    game.RunUntil(4.55);
    EXPECT_EQ(cover(), nullptr);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST(LoadingScreen, StaysWhileTheGameStandsStillAndAnotherLoadingPanelHidingRestoresSoundAtOnce) {
    LevelPanels level;
    GameObject* screen = level.shell()->InstantiateUI_LoadingScreen();
    ASSERT_NE(screen, nullptr);
    level.game.world.time.timeScale = 0;
    // Eight seconds of real time are well over the 4.5 s the screen lasts, so a countdown on the
    // unscaled clock would have ended. It still stands at 10, its starting value.
    level.game.RunUntil(level.game.world.time.unscaledTime + 8);
    ASSERT_FALSE(screen->IsDestroyed());
    EXPECT_FLOAT_EQ(screen->GetComponent<loadingscreen>()->currCountdownValue, 10);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);

    // The volume is one value: the fake loading panel going restores it, the screen still up.
    level.game.world.time.timeScale = 1;
    GameObject* fake = level.shell()->InstantiateUI_FakeLoading();
    ASSERT_NE(fake, nullptr);
    level.game.RunUntil(level.game.world.time.unscaledTime + fake->GetComponent<DummyLoadingListener>()->dummyTime +
                        0.05);
    EXPECT_FALSE(fake->activeSelf());
    EXPECT_FALSE(screen->IsDestroyed());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);

    // The 2.05 is the dummyTime and margin already run above, so it presumes a dummyTime of 2 s
    // and has to change with that asset. The wait of 2.35 s brings the game time to 4.4 s, and the
    // next 0.2 s passes 4.5 s.
    level.game.RunUntil(level.game.world.time.unscaledTime + 4.5 - 2.05 - 0.1);
    EXPECT_FALSE(screen->IsDestroyed()) << "4.5 s of game time in all";
    level.game.RunUntil(level.game.world.time.unscaledTime + 0.2);
    EXPECT_EQ(level.game.world.FindObjectOfType<loadingscreen>(), nullptr);
}

// The games differ in name, colour, mark and link, so showing or opening the wrong one fails
// whichever of these is compared.
std::vector<ads::PromotedGame> ThreeGames() {
    return {{"ONE", "", {{1, 0, 0, 1}, "star"}, "https://games.example/one"},
            {"TWO", "", {{0, 1, 0, 1}, "play"}, "https://games.example/two"},
            {"THREE", "", {{0, 0, 1, 1}, "ring"}, "https://games.example/three"}};
}

TEST(AdIcon, ShowsTheGamesInTurnFiveSecondsApartAndOpensTheOneOnShow) {
    LevelPanels level;
    OpenedLinks opened;
    const auto games = ThreeGames();
    // The list is set before the icon is created, since an icon created with nothing to promote
    // hides itself, as the end of this test shows.
    ToolsManager::adIconHandler->Set(games);
    GameObject* icon = level.game.assets.Instantiate("UI/AdIcon", level.game.world);
    ASSERT_NE(icon, nullptr);
    auto* listener = icon->GetComponent<AdIconListner>();
    const Image* tile = listener->currIconImage.Get();
    const Image* mark = Part(icon, "Icon/Mark")->gameObject()->GetComponent<Image>();
    const double start = level.game.world.time.unscaledTime;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Samples fall in the middle of each five-second turn, away from the changes. Five rounds
        // pass the end of the list: k = 3 shows the first game again and k = 4, at 22.5 s, the
        // second.
        level.game.RunUntil(start + 5 * k + 2.5);
        const ads::PromotedGame& shown = games[static_cast<size_t>(k % 3)];
        EXPECT_EQ(listener->curricon, k % 3);
        EXPECT_EQ(tile->color, shown.icon.color);
        EXPECT_EQ(mark->sprite, shown.icon.mark);
        EXPECT_EQ(listener->nameTxt->text, shown.name);
        icon->GetComponent<Button>()->Click();
        ASSERT_FALSE(opened.links.empty());
        EXPECT_EQ(opened.links.back(), shown.link);
    }
    // Hidden, the turn stops; shown again, a new turn starts at the icon on show.
    icon->SetActive(false);
    // Twelve seconds would cover two changes if the turn went on while hidden.
    level.game.RunUntil(level.game.world.time.unscaledTime + 12);
    icon->SetActive(true);
    // The index is still 1 from the last round. That turn was half over when the icon was hidden,
    // so resuming it would change the icon after about 2.5 s. Holding until 4.9 s and changing by
    // 5.1 s shows that a full turn starts afresh.
    level.game.RunUntil(level.game.world.time.unscaledTime + 4.9);
    EXPECT_EQ(listener->curricon, 1);
    level.game.RunUntil(level.game.world.time.unscaledTime + 0.2);
    EXPECT_EQ(listener->curricon, 2);

    // Nothing to promote: no icon at all.
    ToolsManager::adIconHandler->Set({});
    GameObject* none = level.game.assets.Instantiate("UI/AdIcon", level.game.world);
    // The object is still created and only switched off, so callers get a valid pointer.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->activeSelf());
}

TEST(PromotionStrip, IntroPlaysThroughWhileThePauseHoldsTheGameAndALoopingClipRepeats) {
    LevelPanels level;
    OpenedLinks opened;
    level.shell()->InstantiateUI_Pause();
    level.game.RunFrames(1);
    // The rest of the test depends on this: with game time at 0, whatever moves from here on runs
    // on real time.
    ASSERT_FLOAT_EQ(level.game.world.time.timeScale, 0);
    GameObject* pause = level.game.world.Find("Pause");
    ASSERT_NE(pause, nullptr);
    Transform* strip = Part(pause, "Promotion");
    Transform* second = Part(pause, "Promotion/Game_2");
    ASSERT_TRUE(strip && second);
    // One frame into the intro the strip is still short of full size, so the later check for a
    // scale of 1 proves that the clip moved it.
    EXPECT_LT(strip->localScale.x, 1);
    EXPECT_FLOAT_EQ(second->localScale.x, 0) << "the second card pops in later";
    auto* panel = strip->gameObject()->GetComponent<PromotionPanel>();
    Animation* player = panel->animation.Get();
    ASSERT_NE(player, nullptr);
    // The length comes from the clip that the panel names, so the wait follows the asset if the
    // intro is retimed.
    const float intro = player->Length(panel->animationClipName);
    level.game.RunUntil(level.game.world.time.unscaledTime + intro + 0.1);
    EXPECT_FLOAT_EQ(strip->localScale.x, 1);
    EXPECT_FLOAT_EQ(second->localScale.x, 1);
    EXPECT_FLOAT_EQ(Part(pause, "Promotion/Heading/Underline")->gameObject()->GetComponent<Image>()->fillAmount, 1);
    EXPECT_FALSE(player->IsPlaying()) << "a clip that plays once ends";

    // The cards show the promoted games and open their pages.
    const auto& games = ToolsManager::adIconHandler->games;
    ASSERT_GE(games.size(), 2u);
    // Object names count from 1 and the list from 0, so Game_2 is games[1].
    EXPECT_EQ(level.TextOf("Pause/Promotion/Game_2/Name"), games[1].name);
    level.Press("Pause/Promotion/Game_2");
    EXPECT_EQ(opened.links, std::vector<std::string>{games[1].link});

    // A looping clip comes round again and again, in real time.
    auto loop = std::make_shared<AnimationClip>();
    loop->name = "Breathe";
    loop->length = 1;
    loop->wrapMode = AnimationClip::WrapMode::Loop;
    AnimationCurve grow;
    grow.property = AnimationCurve::Property::Scale;
    // The scale grows from 1 at the start to 2 after one second, so halfway through a round it is
    // 1.5.
    grow.keys = {{0, glm::vec3(1)}, {1, glm::vec3(2)}};
    loop->curves.push_back(grow);
    player->AddClip(loop);
    panel->Play(player, "Breathe", false);
    for (double at : {0.5, 1.5, 2.5}) {
        SCOPED_TRACE(at);
        // One half-second step followed by whole seconds puts the samples at 0.5, 1.5 and 2.5 s,
        // each halfway through a round. A clip that played once would already have ended by the
        // second sample.
        level.game.RunUntil(level.game.world.time.unscaledTime + (at == 0.5 ? 0.5 : 1.0));
        EXPECT_NEAR(strip->localScale.x, 1.5f, 0.1f);
    }
    EXPECT_TRUE(player->IsPlaying("Breathe"));
    EXPECT_FLOAT_EQ(level.game.world.time.timeScale, 0) << "all of it while paused";
}

TEST(PromotionLinks, OnlyWebLinksReachTheSystemOpener) {
    LevelPanels level;
    OpenedLinks opened;
    auto* card = level.game.world.CreateGameObject("Card")->AddComponent<PromotionCard>();
    struct Case {
        const char* link;
        bool opens;
    };
    // Both web schemes pass and the others are refused. The last case has an accepted scheme but a
    // line break in the address, so a check of the scheme alone would not satisfy it.
    for (const Case& c : {Case{"https://games.example/ok", true}, Case{"http://games.example/ok", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"mailto:someone@example.com", false}, Case{"intent://scan/#Intent;end", false},
                          Case{"https://games.example/a\nb", false}}) {
        SCOPED_TRACE(c.link);
        opened.links.clear();
        card->openingUrl = c.link;
        // A new capture for each case keeps an earlier refusal from counting for this one.
        ConsoleCapture console;
        card->OnClickFunc();
        EXPECT_EQ(opened.links.size(), c.opens ? 1u : 0u);
        // Checked both ways: a refused link has to leave a message, and an accepted one must not.
        EXPECT_EQ(console.Contains("refused"), !c.opens);
    }
}

TEST(ShopLoading, CoversTheGarageInShopModeAndKeepsTheKeysFromItUntilItGoes) {
    MenuScene menu;
    UiSystem ui;
    // The UI system is run from the world's render hook, so it takes part in each frame and could
    // select a button when a key is pressed.
    menu.game.world.render = [&] { ui.Update(menu.game.world, {1280, 720}); };
    UIManager* switcher = menu.switcher();
    switcher->ShowUI(1);
    menu.game.RunFrames(2);
    menu.Press("Menu/ModeSelection/Safe/Shop");
    menu.game.RunFrames(1);
    // Index 3 is the garage, reached here from mode selection at index 1. The shop flag is what
    // sets this visit apart, and Play is hidden because of it.
    EXPECT_EQ(switcher->curUiIndex, 3);
    EXPECT_TRUE(switcher->directShowingShop);
    Transform* play = Part(menu.game.world.Find("Menu/VehicleSelection"), "Safe/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->gameObject()->activeSelf()) << "browsing only";
    GameObject* cover = menu.Root("FakeLoading");
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);

    // While it covers the garage, neither the back key nor a selected button reaches the garage.
    for (KeyCode key : {KeyCode::Escape, KeyCode::Tab, KeyCode::Return}) menu.Key(key);
    // Escape would have led back to index 1, and Tab could have selected a button.
    EXPECT_EQ(switcher->curUiIndex, 3);
    EXPECT_EQ(ui.selected(), nullptr);

    // No margin is added, because the frames run since the cover appeared have already used up
    // part of its time.
    menu.game.RunUntil(menu.game.world.time.unscaledTime + cover->GetComponent<DummyLoadingListener>()->dummyTime);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    // The same key that did nothing under the cover now works, so it was the cover that held it
    // back.
    menu.Key(KeyCode::Escape);
    EXPECT_EQ(switcher->curUiIndex, 1) << "the garage's way back, once it is seen";
    // The hook refers to the local ui, which is destroyed before menu because it was declared
    // later. Clearing it leaves the world no reference to a dead object.
    menu.game.world.render = nullptr;
}

} // namespace
} // namespace vq
