// The level selection of the menu scene and its level card, through the real menu content: the
// buttons' states from a save record, the star totals, the chosen level, the card's figures, Race,
// locked levels, and the folding sections.

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/core/UIManager.h"
#include "game/menus/LevelButtonListner.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/LevelSelectionListner.h"
#include "game/ui/loadingscreen.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::GameHarness;

constexpr const char* panelPath = "Menu/LevelSelection";
// Ends with a slash, unlike panelPath, so that names such as "Mode1Header" can be appended
// directly.
constexpr const char* listsPath = "Menu/LevelSelection/Safe/Scroll/cont/";

/// A returning player in the menu scene, with the level selection one step away.
class LevelSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static state shared between tests, so a key or button left down by an earlier
        // one is cleared before the menu starts and again in TearDown.
        Input::Reset();
        AllData record;
        record.firstRun = false;
        // Written before Launch so that start-up loads this record. With firstRun false the menu
        // treats the player as a returning one.
        game.WriteSave(record);
        // Lays out the interface and handles its input once per rendered frame. Without this hook,
        // queued taps and keys would not reach the buttons through ui.
        game.world.render = [this] { ui.Update(game.world, screen); };
        game.Launch();
        // The menu is there for the player once the start-up's loading screen over it has gone.
        for (int i = 0; i < 900 && (game.world.activeSceneIndex() != 1 || game.world.FindObjectOfType<loadingscreen>());
             ++i)
            game.RunFrames(1);
        game.RunFrames(2);
        ASSERT_EQ(game.world.activeSceneIndex(), 1);
        menu = game.world.Find("Menu")->GetComponent<UIManager>();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The hook captures this fixture and uses ui, which is declared after game and therefore
        // destroyed before it. Clearing the hook here keeps the world from calling a UiSystem that
        // is gone.
        game.world.render = nullptr;
        Input::Reset();
    }

    // Refers to the live record, not a copy. The buttons take up a change when the panel is next
    // shown, hence the order Hide, change, Show in the tests.
    AllData& data() { return ToolsManager::DB()->allData; }
    void Show() {
        // Panel 2 is the level selection. Panel 1, used by Hide, is the mode selection before it.
        menu->ShowUI(2);
        game.RunFrames(2);
    }
    void Hide() {
        menu->ShowUI(1);
        game.RunFrames(1);
    }
    /// An object by its path from a root, shown or not.
    GameObject* Find(const std::string& path) {
        // Only the root is looked up through the world; the rest is walked through its transform,
        // which reaches hidden children too. "Menu/LevelSelection" splits into "Menu" and
        // "LevelSelection", and a path without a slash is taken whole as the root's name.
        const size_t slash = path.find('/');
        GameObject* go = game.world.Find(path.substr(0, slash));
        if (go && slash != std::string::npos) {
            Transform* t = go->transform()->Find(path.substr(slash + 1));
            go = t ? t->gameObject() : nullptr;
        }
        // A missing object is recorded as a failure with its path, but null is still returned, so
        // a caller that follows the pointer must be sure of the path.
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    /// A level button: list 1..3, level 1-based.
    LevelButtonListner* Level(int list, int level) {
        // Level(2, 4) looks for "Mode2Body/Mode2Levels/Level4" under listsPath. The same number
        // appears twice because each section's body holds its own grid.
        GameObject* go = Find(std::string(listsPath) + "Mode" + std::to_string(list) + "Body/Mode" +
                              std::to_string(list) + "Levels/Level" + std::to_string(level));
        return go ? go->GetComponent<LevelButtonListner>() : nullptr;
    }
    // Reads the object's own flag and ignores its parents, so the locks and badges of a folded
    // section can still be checked. An empty handle counts as off.
    static bool On(const Handle<GameObject>& h) { return h.Get() && h.Get()->activeSelf(); }
    std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none>";
    }
    /// One-shots played since the last call, by clip name.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        if (NullAudioBackend* audio = Audio::Recorder()) {
            for (const AudioEvent& e : audio->events)
                if (e.kind == AudioEvent::Kind::PlayOneShot) out.push_back(e.clip);
            // Clearing makes the next call start from here, and it drops events of other kinds as
            // well. Tests call Sounds() once and ignore the result to discard what was played
            // before the action they check.
            audio->events.clear();
        }
        return out;
    }
    // Takes a pointer to a SoundManager field and returns the name of the clip assigned there, so
    // the expectations follow the real assignment and need no clip names written out.
    std::string Clip(ClipPtr SoundManager::*clip) {
        const ClipPtr& c = ToolsManager::SoundManager()->*clip;
        return c ? c->name : "<none>";
    }
    LevelDetailHandler* Card() {
        // An open card is recognised by its component alone, so null means that no card is open.
        // Tests close one card before opening the next, because only the first found is returned.
        const auto cards = game.world.FindObjectsOfType<LevelDetailHandler>();
        return cards.empty() ? nullptr : cards.front();
    }
    void Tap(glm::vec2 at) {
        // Press and release go into separate frames, so that the interface sees the button down
        // before it sees it up. Key does the same for the keyboard.
        Input::QueuePointerButton(0, true, at);
        game.RunFrames(1);
        Input::QueuePointerButton(0, false, at);
        game.RunFrames(1);
    }
    void Key(KeyCode k) {
        Input::QueueKey(k, true);
        game.RunFrames(1);
        Input::QueueKey(k, false);
        game.RunFrames(1);
    }

    GameHarness game;
    UiSystem ui;
    // The size passed to every update by the render hook. Pointer positions taken from ui.RectOf
    // are in this space unless a test lays out another size itself.
    glm::vec2 screen{1280, 720};
    UIManager* menu = nullptr;
};

TEST_F(LevelSelection, ButtonsShowLockVideoBadgeAndStarsFromTheSaveRecord) {
    struct Case {
        const char* what;
        std::function<void(AllData&)> record;
        int list;
        std::vector<int> locked; // 1-based levels of `list` that show the lock
        int video;               // the one level with the video badge, 0 for none
    };
    // The rows edit the same live record one after the other, so each sets all the flags it
    // depends on. Where levels are locked, the video badge belongs to the first locked one: level
    // 4 when 4 and 5 are locked, level 2 when only level 1 is open.
    const std::vector<Case> cases = {
        {"every RAMP level open", [](AllData& d) { d.unlockedLevels_Mode1.assign(20, true); }, 1, {}, 0},
        {"RAMP levels 4 and 5 locked",
         [](AllData& d) {
             d.unlockedLevels_Mode1.assign(20, true);
             // The flags count from 0, so indices 3 and 4 are levels 4 and 5.
             d.unlockedLevels_Mode1[3] = d.unlockedLevels_Mode1[4] = false;
         },
         1,
         {4, 5},
         4},
        {"STUNT only level 1 open",
         [](AllData& d) {
             d.unlockedLevels_Mode2.assign(10, false);
             d.unlockedLevels_Mode2[0] = true;
         },
         2,
         {2, 3, 4, 5, 6, 7, 8, 9, 10},
         2},
        {"the third list reads as locked", [](AllData&) {}, 3, {1, 2, 3, 4, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel is hidden before the record changes, because the buttons are rebuilt when it
        // is shown and not when the data changes.
        Hide();
        c.record(data());
        Show();
        GameObject* grid = Find(std::string(listsPath) + "Mode" + std::to_string(c.list) + "Body/Mode" +
                                std::to_string(c.list) + "Levels");
        // The last child of each grid is the "MORE SOON" tile and not a level, so it is left out
        // of the count.
        const int levels = grid->transform()->childCount() - 1;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(level);
            LevelButtonListner* b = Level(c.list, level);
            ASSERT_NE(b, nullptr);
            const bool locked = std::find(c.locked.begin(), c.locked.end(), level) != c.locked.end();
            EXPECT_EQ(On(b->lockObj), locked);
            EXPECT_EQ(b->levelStatusTxt->text, locked ? "LOCKED" : "LEVEL");
            EXPECT_EQ(b->nameTxt->text, std::to_string(level));
            // The label counts from 1 and the field from 0: the button reading "4" holds level 3.
            EXPECT_EQ(b->level, level - 1);
            EXPECT_EQ(On(b->watchVideoUnlockBtn), level == c.video);
            // A locked level's own button takes no presses. The lock object over it handles them
            // instead, as the locked-level test below relies on.
            EXPECT_EQ(b->gameObject()->GetComponent<Button>()->interactable, !locked);
            EXPECT_EQ(On(b->starsParent), !locked);
        }
    }

    // Stars: a completed level lights the stars earned on it, an open one not yet completed none.
    Hide();
    data().unlockedLevels_Mode1.assign(20, true);
    data().completedLevels_Mode1[0] = true;
    data().levelsStars_Mode1[0] = 2;
    // Level 2 is given three stars without being completed, so the expected 0 shows that
    // completion decides and not the stored number.
    data().levelsStars_Mode1[1] = 3;
    Show();
    auto lit = [](LevelButtonListner* b) {
        int n = 0;
        // A star counts as lit when its colour is exactly this yellow. Each comparison adds 1 or
        // 0.
        for (int i = 0; i < b->starsParent->transform()->childCount(); ++i)
            n += b->starsParent->transform()->GetChild(i)->gameObject()->GetComponent<Image>()->color ==
                 glm::vec4(1, 0.8f, 0.2f, 1);
        return n;
    };
    EXPECT_EQ(lit(Level(1, 1)), 2);
    EXPECT_EQ(lit(Level(1, 2)), 0);
}

TEST_F(LevelSelection, TheLastChildOfEveryListIsNeverTouched) {
    for (int list = 1; list <= 3; ++list) {
        GameObject* grid = Find(std::string(listsPath) + "Mode" + std::to_string(list) + "Body/Mode" +
                                std::to_string(list) + "Levels");
        Transform* last = grid->transform()->GetChild(grid->transform()->childCount() - 1);
        // Even a button there would be left alone.
        auto* stray = last->gameObject()->AddComponent<LevelButtonListner>();
        stray->nameTxt = last->Find("Label")->gameObject()->GetComponent<Text>();
        // 99 lies outside every list, so any value written by the panel would show up as a change.
        stray->level = 99;
    }
    data().unlockedLevels_Mode1.assign(20, true);
    Show();
    for (int list = 1; list <= 3; ++list) {
        GameObject* grid = Find(std::string(listsPath) + "Mode" + std::to_string(list) + "Body/Mode" +
                                std::to_string(list) + "Levels");
        const auto* stray = grid->transform()
                                ->GetChild(grid->transform()->childCount() - 1)
                                ->gameObject()
                                ->GetComponent<LevelButtonListner>();
        EXPECT_EQ(stray->nameTxt->text, "MORE\nSOON");
        EXPECT_EQ(stray->level, 99);
    }
}

TEST_F(LevelSelection, StarTotalsCountOpenLevelsAfreshOnEveryShow) {
    AllData& d = data();
    // Five open levels with 3 stars each give 15, and 20 levels with 3 each give the 60 after the
    // slash. Counting the locked levels' stars too would read 60/60.
    d.unlockedLevels_Mode1.assign(20, false);
    for (int i = 0; i < 5; ++i) d.unlockedLevels_Mode1[static_cast<size_t>(i)] = true;
    d.levelsStars_Mode1.assign(20, 3); // the locked levels' stars do not count
    d.unlockedLevels_Mode2.assign(10, true);
    d.levelsStars_Mode2.assign(10, 3);
    // Set apart from the sum of the two lists, 15 + 30 = 45, so the header must show this stored
    // total and not add up the sections.
    d.totalStar = 21;
    d.goldCoins = 1234;
    const std::string mode1 = std::string(listsPath) + "Mode1Header/Mode1Stars";
    const std::string mode2 = std::string(listsPath) + "Mode2Header/Mode2Stars";
    // Shown twice because totals that were not reset between shows would read 30/60 the second
    // time.
    for (int show = 0; show < 2; ++show) {
        Show();
        EXPECT_EQ(TextOf(mode1), "15/60");
        EXPECT_EQ(TextOf(mode2), "30/30");
        Hide();
    }
    auto* panel = Find(panelPath)->GetComponent<LevelSelectionListner>();
    EXPECT_EQ(panel->mode1star, 15);
    EXPECT_EQ(panel->mode2star, 30);
    Show();
    EXPECT_EQ(TextOf(std::string(panelPath) + "/Safe/TotalStars/totalStarText"), "21");
    EXPECT_EQ(TextOf(std::string(panelPath) + "/Safe/Coins/coinsTxt"), "1234");
    // The coin broadcast reaches the open panel.
    d.GoldCoins(1300);
    // Read without a new frame or another Show, so the label has to be updated within the
    // GoldCoins call.
    EXPECT_EQ(TextOf(std::string(panelPath) + "/Safe/Coins/coinsTxt"), "1300");
}

TEST_F(LevelSelection, PressStoresTheLevelAndTheMarkMovesOnTheNextShow) {
    data().unlockedLevels_Mode1.assign(20, true);
    data().lastSelectedLevel_Mode1 = 0;
    Show();
    EXPECT_TRUE(On(Level(1, 1)->Outline));
    EXPECT_EQ(Level(1, 1)->nameTxt->color, glm::vec4(0, 0, 0, 1));
    Level(1, 3)->gameObject()->GetComponent<Button>()->Click();
    game.RunFrames(2);
    // Level 3 is stored as index 2.
    EXPECT_EQ(data().lastSelectedLevel_Mode1, 2);
    ASSERT_NE(Card(), nullptr);
    Card()->Close_Details();
    game.RunFrames(1);
    EXPECT_EQ(Card(), nullptr);
    // The press changes the record at once, but the outline stays on level 1 until the panel is
    // hidden and shown again.
    EXPECT_TRUE(On(Level(1, 1)->Outline)) << "not rebuilt on the press";
    EXPECT_FALSE(On(Level(1, 3)->Outline));
    Hide();
    Show();
    EXPECT_FALSE(On(Level(1, 1)->Outline));
    EXPECT_TRUE(On(Level(1, 3)->Outline));
    // The chosen level's number is black and the others are white, so both labels are checked
    // after the mark has moved.
    EXPECT_EQ(Level(1, 3)->nameTxt->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(Level(1, 1)->nameTxt->color, glm::vec4(1, 1, 1, 1));

    // A STUNT button stores its place in the STUNT list for the current mode.
    Hide();
    // The current mode is switched to STUNT first, so this press is an ordinary one within the
    // current list. Pressing a STUNT level while in RAMP is covered by its own test further down.
    data().lastSelectedGameMode = 1;
    data().unlockedLevels_Mode2.assign(10, true);
    Show();
    Level(2, 4)->gameObject()->GetComponent<Button>()->Click();
    game.RunFrames(2);
    EXPECT_EQ(data().lastSelectedLevel_Mode2, 3);
    // The RAMP choice made earlier must survive, since each mode keeps its own last level.
    EXPECT_EQ(data().lastSelectedLevel_Mode1, 2);
}

TEST_F(LevelSelection, CardShowsACompletedLevelsFiguresAndANewLevelsDefaults) {
    struct Case {
        const char* what;
        bool completed;
        float time;
        const char* status;
        const char* shownTime;
        const char* shownReward;
        int stars;
    };
    // 75.5 s is 1 minute, 15 seconds and 500 thousandths. The second row tells a stored time of 0
    // from no completion at all. The third keeps its stored time, reward and stars, and the card
    // must still show dashes and no stars.
    const std::vector<Case> cases = {
        {"completed in 75.5 s", true, 75.5f, "ACCOMPLISHED", "01:15:500", "4", 2},
        {"completed, no time kept", true, 0, "ACCOMPLISHED", "00:00:000", "4", 2},
        {"never completed", false, 75.5f, "NOT COMPLETED", "--:--:---", "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hide();
        AllData& d = data();
        d.unlockedLevels_Mode1.assign(20, true);
        d.completedLevels_Mode1[4] = c.completed;
        d.levelsStars_Mode1[4] = 2;
        d.rewards_Mode1[4] = 4;
        d.times_Mode1[4] = c.time;
        Show();
        Level(1, 5)->gameObject()->GetComponent<Button>()->Click();
        game.RunFrames(3);
        LevelDetailHandler* card = Card();
        ASSERT_NE(card, nullptr);
        // The card keeps a link to the button that opened it, which ties the figures below to the
        // level that was pressed.
        EXPECT_EQ(card->buttonListner.Get(), Level(1, 5));
        // Index 4 is level 5, padded to two digits.
        EXPECT_EQ(card->levelName->text, "05");
        EXPECT_EQ(card->level_Status->text, c.status);
        EXPECT_EQ(card->timeT->text, c.shownTime);
        EXPECT_EQ(card->reward->text, c.shownReward);
        Transform* stars = card->starsParent->transform();
        // The stars fill from the left: with 2 earned, children 0 and 1 are active and the rest
        // are not.
        for (int i = 0; i < stars->childCount(); ++i)
            EXPECT_EQ(stars->GetChild(i)->gameObject()->activeSelf(), i < c.stars) << i;
        card->Close_Details();
        game.RunFrames(1);
    }
    // Whole thousandths, rounded from the stored float; long runs keep counting minutes.
    EXPECT_EQ(LevelDetailHandler::FormatTime(19.747f), "00:19:747");
    // 62 minutes are 3720 s, which leaves 5.25 s; minutes are not turned into hours. The next
    // check shows that a negative time is held at zero.
    EXPECT_EQ(LevelDetailHandler::FormatTime(3725.25f), "62:05:250");
    EXPECT_EQ(LevelDetailHandler::FormatTime(-3), "00:00:000");
}

TEST_F(LevelSelection, RaceStepsTheMenuToTheGarageOnce) {
    data().unlockedLevels_Mode1.assign(20, true);
    menu->ShowUI(1);
    game.RunFrames(1);
    menu->ShowNextUI();
    game.RunFrames(2);
    // Throws away the sounds of getting here, so the next call reports the press on the level
    // alone.
    Sounds();
    Level(1, 2)->gameObject()->GetComponent<Button>()->Click();
    game.RunFrames(2);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Clip(&SoundManager::Menu_Option)}));
    Button* race = Find("LevelDetail/Card/Race")->GetComponent<Button>();
    race->Click();
    // No frame runs between the two clicks, so the card is still there for the second one. The
    // menu must go from panel 2 to 3 and not past it, and the start sound must play once.
    race->Click(); // a double press still moves one panel
    game.RunFrames(2);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Clip(&SoundManager::Start_Race_Sound)}));
    EXPECT_EQ(menu->curUiIndex, 3);
    EXPECT_TRUE(Find("Menu/VehicleSelection")->activeSelf());
    EXPECT_FALSE(Find("Menu/LevelSelection")->activeSelf());
    EXPECT_EQ(Card(), nullptr);
    // Race only moves the menu on to the garage; loading of a scene must not have begun.
    EXPECT_FALSE(ToolsManager::GameManager()->async) << "no game scene yet";
    EXPECT_EQ(data().lastSelectedLevel_Mode1, 1);
}

TEST_F(LevelSelection, ALockedLevelNeverOpensTheCard) {
    data().unlockedLevels_Mode1.assign(20, false);
    data().unlockedLevels_Mode1[0] = data().unlockedLevels_Mode1[1] = true;
    Show();
    game.RunFrames(1);
    LevelButtonListner* locked = Level(1, 3);
    // Looks the box up afresh on each call. The earlier box is destroyed before the next attempt,
    // so a leftover cannot make that one pass.
    const auto messages = [&] { return game.world.Find("ModeLockedMessage") != nullptr; };

    // Pointer: the tap lands on the lock.
    Sounds();
    // The rectangle is known only once the layout has run, so this has to follow the frames after
    // Show.
    Tap(ui.RectOf(locked->gameObject()).center());
    game.RunFrames(2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Clip(&SoundManager::buttonPress)}));
    ASSERT_TRUE(messages());
    EXPECT_EQ(TextOf("ModeLockedMessage/Card/Message"), "Level is locked.");
    EXPECT_EQ(TextOf("ModeLockedMessage/Card/Heading"), "LOCKED");
    game.world.Destroy(game.world.Find("ModeLockedMessage"));
    game.RunFrames(2);

    // Keyboard: from the open level 2 one step right, then Return.
    ui.Select(Level(1, 2)->gameObject()->GetComponent<Button>());
    Key(KeyCode::Right);
    ASSERT_NE(ui.selected(), nullptr);
    // The step to the right lands on the lock object and not on the level's button, so Return
    // presses the lock.
    EXPECT_EQ(ui.selected()->gameObject(), locked->lockObj.Get());
    Key(KeyCode::Return);
    game.RunFrames(2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(messages());
    game.world.Destroy(game.world.Find("ModeLockedMessage"));
    game.RunFrames(1);

    // And a press that reaches the level itself goes to the lock too.
    locked->OnPress_LevelButton(locked->gameObject());
    game.RunFrames(2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(messages());
    // The pointer, the keyboard and the direct call were all turned away, so the stored level is
    // still the first.
    EXPECT_EQ(data().lastSelectedLevel_Mode1, 0);
}

TEST_F(LevelSelection, AStuntLevelPressedFromRampPlaysAsStuntOnceThatModeIsOpen) {
    AllData& d = data();
    d.lastSelectedGameMode = 0;
    d.mode2Unlocked = false;
    d.unlockedLevels_Mode2.assign(10, false);
    // The level itself is open while its mode is locked, so the refusal below can come only from
    // the mode.
    d.unlockedLevels_Mode2[0] = true;
    d.completedLevels_Mode2[0] = true;
    d.times_Mode2[0] = 12.5f;
    Show();
    LevelButtonListner* stunt = Level(2, 1);
    stunt->OnPress_LevelButton(stunt->gameObject());
    game.RunFrames(2);
    EXPECT_EQ(Card(), nullptr) << "the mode is still locked";
    EXPECT_NE(game.world.Find("ModeLockedMessage"), nullptr);
    EXPECT_EQ(d.lastSelectedGameMode, 0);
    game.world.Destroy(game.world.Find("ModeLockedMessage"));

    // The panel is not shown again after this change, so the press itself must read whether the
    // mode is open.
    d.mode2Unlocked = true;
    stunt->OnPress_LevelButton(stunt->gameObject());
    game.RunFrames(3);
    ASSERT_NE(Card(), nullptr);
    // Opening the level also switches the current mode to STUNT. The card depends on this: the
    // 12.5 s read back as "00:12:500" were stored in the STUNT times alone.
    EXPECT_EQ(d.lastSelectedGameMode, 1);
    EXPECT_EQ(d.lastSelectedLevel_Mode2, 0);
    EXPECT_EQ(Card()->timeT->text, "00:12:500");
}

TEST_F(LevelSelection, SectionsOpenForTheCurrentModeAndFoldWithTheirHeaders) {
    data().lastSelectedGameMode = 1;
    Show();
    GameObject* body1 = Find(std::string(listsPath) + "Mode1Body");
    GameObject* body2 = Find(std::string(listsPath) + "Mode2Body");
    GameObject* body3 = Find(std::string(listsPath) + "Mode3Body");
    // Drops the trailing slash of listsPath to name the container that holds all the sections.
    GameObject* cont = Find(std::string(listsPath).substr(0, std::string(listsPath).size() - 1));
    auto* fitter = cont->GetComponent<ContentSizeFitter>();
    auto* contRect = cont->GetComponent<RectTransform>();
    EXPECT_FALSE(body1->activeSelf());
    EXPECT_TRUE(body2->activeSelf());
    EXPECT_FALSE(body3->activeSelf());
    EXPECT_TRUE(fitter->enabled());
    auto header = [&](int n) {
        return Find(std::string(listsPath) + "Mode" + std::to_string(n) + "Header")->GetComponent<Button>();
    };

    // Closing the open one: nothing open, the fitter off, the container back at its home layout.
    header(2)->Click();
    game.RunFrames(1);
    EXPECT_FALSE(body2->activeSelf());
    EXPECT_FALSE(fitter->enabled());
    const RectTransform* home = Find(std::string(panelPath) + "/Safe/Scroll/ContHome")->GetComponent<RectTransform>();
    // ContHome holds the layout the container goes back to when every section is folded. With the
    // fitter off, nothing else would bring its size and position back.
    EXPECT_EQ(contRect->sizeDelta, home->sizeDelta);
    EXPECT_EQ(contRect->anchoredPosition, home->anchoredPosition);

    // Opening another: only that one, and the fitter back 0.4 s later.
    header(1)->Click();
    game.RunFrames(1);
    EXPECT_TRUE(body1->activeSelf());
    EXPECT_FALSE(body2->activeSelf());
    EXPECT_FALSE(body3->activeSelf());
    // Used only in the failure message further down, to tell how much time had passed.
    const double opened = game.world.time.time;
    // Stops short of the 0.4 s delay, when the fitter must still be off. The next 0.15 s bring the
    // total to about 0.45 s, just past it.
    game.RunUntil(game.world.time.unscaledTime + 0.3);
    EXPECT_FALSE(fitter->enabled());
    game.RunUntil(game.world.time.unscaledTime + 0.15);
    EXPECT_TRUE(fitter->enabled()) << game.world.time.time - opened;
    game.RunFrames(1);
    // With the fitter on again, the container must have grown well beyond its folded height. The
    // exact height depends on the content and is not fixed here.
    EXPECT_GT(contRect->sizeDelta.y, home->sizeDelta.y + 500) << "fitted to the open list";

    // Opening one while another is open switches over.
    header(3)->Click();
    game.RunFrames(1);
    EXPECT_FALSE(body1->activeSelf());
    EXPECT_TRUE(body3->activeSelf());

    // Hidden before the fit: shown again, the fit is back at once.
    header(3)->Click();
    // Opens STUNT and starts the delay again; hiding the panel at once cuts it short. A full
    // second passes while hidden, and Show must then turn the fitter on without waiting for the
    // delay.
    header(2)->Click();
    Hide();
    game.RunUntil(game.world.time.unscaledTime + 1);
    Show();
    EXPECT_TRUE(fitter->enabled());
}

TEST_F(LevelSelection, KeysStartOnTheChosenLevelAndWalkTheGridToTheNextHeaderInView) {
    data().unlockedLevels_Mode1.assign(20, true);
    // Index 1 is level 2, which gives the keys a starting column other than the first.
    data().lastSelectedLevel_Mode1 = 1;
    Show();
    game.RunFrames(1);
    ASSERT_NE(ui.selected(), nullptr);
    EXPECT_EQ(ui.selected()->gameObject(), Level(1, 2)->gameObject());
    const Rect view = ui.RectOf(Find(std::string(panelPath) + "/Safe/Scroll"));
    // Checks only top and bottom, as the list scrolls vertically, and allows half a pixel for
    // rounding.
    auto inView = [&] {
        const Rect r = ui.RectOf(ui.selected()->gameObject());
        return r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
    };
    for (int row = 2; row <= 4; ++row) {
        Key(KeyCode::Down);
        // Five levels make a row, so each step down adds 5: rows 2, 3 and 4 give levels 7, 12 and
        // 17.
        EXPECT_EQ(ui.selected()->gameObject(), Level(1, 2 + (row - 1) * 5)->gameObject()) << row;
        EXPECT_TRUE(inView()) << row;
    }
    Key(KeyCode::Down); // past the last row of levels: the next section's header
    EXPECT_EQ(ui.selected()->gameObject(), Find(std::string(listsPath) + "Mode2Header"));
    EXPECT_TRUE(inView());
    Key(KeyCode::Return); // opens STUNT, closes RAMP
    game.RunFrames(1);
    EXPECT_TRUE(Find(std::string(listsPath) + "Mode2Body")->activeSelf());
    EXPECT_FALSE(Find(std::string(listsPath) + "Mode1Body")->activeSelf());
}

TEST_F(LevelSelection, BackAndEscapeReturnToTheModeSelectionButNotThroughTheCard) {
    data().unlockedLevels_Mode1.assign(20, true);
    menu->ShowUI(1);
    game.RunFrames(1);
    menu->ShowNextUI();
    game.RunFrames(2);
    Level(1, 1)->gameObject()->GetComponent<Button>()->Click();
    game.RunFrames(2);
    ASSERT_NE(Card(), nullptr);
    // The card takes the first Escape and the menu stays on panel 2. Only the second one reaches
    // the level selection and steps back to panel 1.
    Key(KeyCode::Escape); // closes the card only
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(menu->curUiIndex, 2);
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->curUiIndex, 1);
    EXPECT_TRUE(Find("Menu/ModeSelection")->activeSelf());

    // The store is another panel's; the press asks the shell for it and the list stays.
    menu->ShowNextUI();
    game.RunFrames(2);
    Find(std::string(panelPath) + "/Safe/Shop")->GetComponent<Button>()->Click();
    game.RunFrames(1);
    EXPECT_TRUE(Find(panelPath)->activeSelf());
}

TEST_F(LevelSelection, FitsWideFourByThreeAndPhoneScreensWithFiveLevelsARow) {
    Show();
    const std::string safe = std::string(panelPath) + "/Safe/";
    for (glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(1024, 768), glm::vec2(2340, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x));
        // Lays out directly at this size. No frame may run before the checks, since the render
        // hook would lay everything out again at 1280 by 720.
        ui.Layout(game.world, size);
        // Pixels per unit of a screen 1080 units high. At 720 pixels it is about 0.67, so the
        // least button width of 150 units is 100 pixels there.
        const float unit = size.y / 1080;
        std::vector<Rect> bar;
        for (const char* name : {"Back", "Heading", "Coins", "Shop", "TotalStars"}) {
            const Rect r = ui.RectOf(Find(safe + name));
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x + 0.5f && r.y + r.height <= size.y + 0.5f)
                << name << " is on the screen";
            // Compares each item with those placed before it, which covers every pair once. The
            // product is the overlapping area, and half a square pixel is allowed for rounding.
            for (const Rect& other : bar) EXPECT_LE(r.Intersect(other).width * r.Intersect(other).height, 0.5f) << name;
            bar.push_back(r);
        }
        const Rect view = ui.RectOf(Find(safe + "Scroll"));
        for (const Rect& r : bar) EXPECT_LE(r.Intersect(view).height, 0.5f) << "the top bar is clear of the list";
        Rect previous{};
        for (int level = 1; level <= 6; ++level) {
            const Rect r = ui.RectOf(Level(1, level)->gameObject());
            EXPECT_GE(r.width / unit, 150);
            EXPECT_GE(r.x, view.x - 0.5f);
            EXPECT_LE(r.x + r.width, view.x + view.width + 0.5f);
            // Levels 2 to 5 must share the height of the one before and lie wholly to its right,
            // which makes the first five a single row.
            if (level > 1 && level <= 5) {
                EXPECT_FLOAT_EQ(r.y, previous.y);
                EXPECT_GT(r.x, previous.x + previous.width);
            }
            if (level == 6) {
                // Heights grow upwards here, so a smaller y means lower on the screen.
                EXPECT_LT(r.y, previous.y) << "the sixth starts the next row";
            }
            previous = r;
        }
    }
}

} // namespace
} // namespace vq
