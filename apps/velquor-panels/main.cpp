// velquor-panels: a picture of every panel and overlay, at several screen sizes.
//
//   velquor-panels [--out DIR] [--sizes SIZE[,SIZE...]] [--safe-area L,T,R,B] [--only NAME[,NAME...]]
//                  [--assets DIR] [--list]
//
// Each row of the table below brings a fresh game (its own save and preferences in a folder of
// its own) to one state by the game's own operations, headless at the fixed frame time, and then
// draws that one frame offscreen at every size into DIR/<name>-<W>x<H>.png. Nothing moves between
// the sizes of one row, so the pictures of a state show the same moment.
//
// A size can be a phone with a notch: WxH@L,T,R,B gives the unsafe bands along the left, top,
// right and bottom edges in pixels (e.g. 2340x1080@120,0,0,40, a phone held with its notch on
// the left). The screen and its safe area are set to that size before its picture, panels fitted
// to the safe area are fitted again, and the cut-out is drawn over the picture, which is called
// DIR/<name>-<W>x<H>-notch<L>-<T>-<R>-<B>.png. --safe-area gives every size without its own
// insets the same ones.
//
// To add a panel, add a row: a name and the steps that reach the state (start a level, drive,
// press what a player presses, wait for the panel).

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/ClassDB.h"
#include "engine/render/GameView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/AllData.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterTypes.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFiles.h"
#include "game/core/ToolsManager.h"
#include "game/core/UIManager.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/DirectPlay.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelCompleteListner.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/menus/VehicleSelectionListner.h"
#include "game/services/AdsManager.h"
#include "game/ui/SafeUI.h"
#include "game/ui/ScoreCount.h"

#include "VehicleScenes.h"

#include <glm/vec4.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using namespace vq;

constexpr double frameSeconds = 1.0 / 60.0;

/// One game at a time: a world on the shared catalogue, with a data folder of its own.
class Stage {
public:
    Stage(AssetCatalogue& assets, std::filesystem::path dataRoot) : assets(assets), dataRoot(std::move(dataRoot)) {}

    // ---- starting a game

    /// A first launch: no save yet, the title screen of the start-up scene.
    bool FirstLaunch() { return Open(false); }

    /// A returning player (first-launch question answered with consent) plays a level from the
    /// start: the game scene has loaded and its start show is about to run. The autopilot drives.
    bool Level(int mode = 0, int level = 0) {
        if (!Open(true)) return false;
        Run(frameSeconds); // the start-up services start
        std::string why;
        if (!PlayLevelDirectly(*world, mode, level, -1, &why)) return Fail("cannot play the level: " + why);
        AddBotDriver(*world);
        return RunUntil([] { return ToolsManager::hudListner.Get() != nullptr; }, 10, "the game scene to load");
    }

    /// A returning player's launch: the start-up scene with its loading screen.
    bool ReturningLaunch() { return Open(true); }

    /// A returning player in the menu scene: the main menu is up after the start-up waits.
    bool Menu() {
        if (!Open(true)) return false;
        return RunUntil(
            [this] {
                GameObject* main = world->Find("Menu/Main");
                return main && main->activeInHierarchy();
            },
            10, "the main menu");
    }
    /// The menu's panel switcher shows panel `index` (0 main menu, 1 mode selection, 2 level
    /// selection, 3 garage), as its buttons step there.
    bool MenuPanel(int index, bool fresh = true) {
        if (fresh && !Menu()) return false;
        UIManager* menu = world->FindObjectOfType<UIManager>();
        if (!menu) return Fail("the menu has no panel switcher");
        menu->ShowUI(index);
        Run(1);
        return true;
    }

    /// The daily reward opened over the main menu, on the save as `prepare` leaves it.
    bool DailyReward(const std::function<void(AllData&)>& prepare) {
        if (!Menu()) return false;
        DataBase* db = ToolsManager::DB();
        if (!db) return Fail("no save store");
        prepare(db->allData);
        Shell()->Instantiate_DailyReward();
        return Settle("DailyReward");
    }
    /// The garage shows vehicle `index`, as its arrows bring it there.
    bool Garage(int index) {
        GameObject* panel = world->Find("Menu/VehicleSelection");
        VehicleSelectionListner* garage = panel ? panel->GetComponent<VehicleSelectionListner>() : nullptr;
        if (!garage) return Fail("the garage is not shown");
        garage->ShowVehicle(index);
        Run(0.6);
        return true;
    }
    AllData& Data() const { return ToolsManager::DB()->allData; }

    /// Clicks the button at `path`, as a key press on it does; false when there is none.
    bool Click(const std::string& path) {
        Button* b = ButtonAt(path);
        if (!b) return false;
        b->Click();
        return true;
    }
    /// Holds the button at `path` down, as a finger does.
    bool Press(const std::string& path) {
        Button* b = ButtonAt(path);
        if (!b) return false;
        b->Press();
        return true;
    }
    /// The panel named `name` is up and has had a moment to appear.
    bool Settle(const std::string& name) { return PanelUp(name) && (Run(0.8), true); }

    // ---- time

    /// Runs frames for `seconds` of frame time (game time runs as the time scale says).
    void Run(double seconds) {
        const long frames = std::max(1L, std::lround(seconds / frameSeconds));
        for (long i = 0; i < frames; ++i) world->Frame(frameSeconds);
    }
    /// Runs frames until `done` holds; false (and a message) after `most` seconds of frames.
    bool RunUntil(const std::function<bool()>& done, double most, const std::string& what) {
        for (double t = 0; !done(); t += frameSeconds) {
            if (t > most) return Fail("waited " + std::to_string(static_cast<int>(most)) + " s for " + what);
            world->Frame(frameSeconds);
        }
        return true;
    }

    // ---- states of a level

    /// Until the driving buttons are up (the countdown's GO), then `more` seconds of driving.
    bool Driving(double more = 0) {
        if (!RunUntil(
                [this] {
                    HUDListner* hud = Hud();
                    return hud && hud->carControlsPanel && hud->carControlsPanel->activeInHierarchy();
                },
                30, "the driving buttons"))
            return false;
        Run(more);
        return true;
    }
    /// The countdown object is on screen.
    bool Countdown() {
        return RunUntil(
            [] {
                GameplayController* gc = ToolsManager::gameplayController.Get();
                return gc && gc->countdownTimer && gc->countdownTimer->activeInHierarchy();
            },
            30, "the countdown");
    }
    /// The autopilot lets go of every control and stops, so that the state stays as it is.
    void StopBot() {
        if (GameObject* bot = world->Find("Autopilot")) world->Destroy(bot);
        if (HUDListner* hud = Hud()) {
            hud->OnRelease_Gas();
            hud->OnRelease_Brake();
            hud->OnRelease_Steer1();
            hud->OnRelease_NOS();
        }
    }
    /// The autopilot drives to the finish; it is stopped as soon as the level has been completed.
    bool DriveToFinish() {
        if (!RunUntil(
                [] {
                    GameplayController* gc = ToolsManager::gameplayController.Get();
                    return gc && gc->levelComplete;
                },
                120, "the autopilot to finish the level"))
            return false;
        StopBot();
        return true;
    }
    /// The level-complete panel is up.
    bool CompletePanel() {
        return RunUntil([this] { return world->FindObjectOfType<LevelCompleteListner>() != nullptr; }, 30,
                        "the level-complete panel");
    }
    /// The reward's count-up has shown `share` of what it counts to (1: it has ended).
    bool CountedUp(double share) {
        return RunUntil(
            [this, share] {
                double shown = 0, target = 0;
                bool counting = false;
                for (ScoreCount* c : world->FindObjectsOfType<ScoreCount>()) {
                    if (c->targetScore <= 0) continue;
                    shown += std::min<double>(c->currentDisplayScore, c->targetScore);
                    target += c->targetScore;
                    counting = counting || c->counting();
                }
                if (target <= 0) return false;
                return share >= 1 ? !counting : shown >= share * target;
            },
            30, "the reward's count-up");
    }
    /// A panel whose root object is named `name` is in the scene.
    bool PanelUp(const std::string& name) {
        return RunUntil([this, name] { return world->Find(name) != nullptr; }, 30, "the panel " + name);
    }

    Button* ButtonAt(const std::string& path) {
        GameObject* go = world->Find(path);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        if (!b) Fail("no button at " + path);
        return b;
    }
    HUDListner* Hud() const { return ToolsManager::hudListner.Get(); }
    GameplayController* Controller() const { return ToolsManager::gameplayController.Get(); }
    GameManager* Shell() const { return ToolsManager::GameManager(); }
    AdsManager* Ads() const { return AdsManager::Instance.Get(); }

    void Close() {
        if (world) world->SendApplicationQuit();
        world.reset();
        Preferences::Close();
    }

    bool Fail(const std::string& why) {
        problem = why;
        return false;
    }

    AssetCatalogue& assets;
    std::unique_ptr<World> world;
    std::string problem;

private:
    bool Open(bool returningPlayer) {
        Close();
        const std::filesystem::path data = dataRoot / std::to_string(++games);
        std::string error;
        if (!EnsureDirectory(data, &error)) return Fail("cannot make " + data.string() + ": " + error);
        SetPersistentDataPath(data);
        Preferences::Open(PreferencesFileIn(data));
        if (returningPlayer) {
            // A returning player: the game's default record with the privacy question answered.
            const AllData* configured = assets.LoadRecord<AllData>("Config/DefaultSave");
            if (!configured) return Fail("the default save record did not load");
            AllData record = DataBase::MakeDefaultRecord(configured);
            record.firstRun = false;
            record.userConsent = true;
            if (!SaveFiles(data / "data").Write(EncodeAllData(record), nullptr, false, error))
                return Fail("cannot write the save: " + error);
        }
        // What the last game left in the shared values must not reach this one.
        StartAnimationHandler::skipped = false;
        BotDriver::outcome = {};
        world = std::make_unique<World>(&assets);
        if (!world->LoadSceneNow(0)) return Fail("the start-up scene did not load");
        return true;
    }

    std::filesystem::path dataRoot;
    int games = 0;
};

struct PanelState {
    const char* name;
    std::function<bool(Stage&)> reach; // brings a fresh stage to the state; false when it cannot
};

// The states, in the order a player meets them.
const std::vector<PanelState> states = {
    {"start-show", [](Stage& s) { return s.Level() && (s.Run(1.5), true); }},
    {"countdown", [](Stage& s) { return s.Level() && s.Countdown() && (s.Run(0.3), true); }},
    {"hud", [](Stage& s) { return s.Level() && s.Driving(6); }},
    {"retry",
     [](Stage& s) {
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Hud()->OutOfRamp(); // as a fail zone under the track does
         s.Run(1.5);
         return true;
     }},
    {"pause",
     [](Stage& s) {
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Hud()->OnPress_Pause();
         return s.PanelUp("Pause") && (s.Run(0.5), true);
     }},
    {"complete-half", [](Stage& s) { return s.Level() && s.DriveToFinish() && s.CompletePanel() && s.CountedUp(0.5); }},
    {"complete", [](Stage& s) { return s.Level() && s.DriveToFinish() && s.CompletePanel() && s.CountedUp(1); }},
    {"fail",
     [](Stage& s) {
         // Off the track and no retry: the retry ring runs out and the level fails.
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Hud()->OutOfRamp();
         return s.PanelUp("LevelFail") && (s.Run(1), true);
     }},
    {"revive",
     [](Stage& s) {
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Shell()->InstantiateUI_Revive();
         return s.PanelUp("Revive") && (s.Run(1), true);
     }},
    {"out-of-time",
     [](Stage& s) {
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Shell()->InstantiateUI_OutOfTime();
         return s.PanelUp("OutOfTime") && (s.Run(0.5), true);
     }},
    {"sponsor-break",
     [](Stage& s) {
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         if (!s.RunUntil([&s] { return s.Ads() && s.Ads()->CanShowRewarded; }, 10, "a rewarded break to load"))
             return false;
         s.Ads()->ShowRewardedVideoAd();
         return s.PanelUp("SponsorBreak") && (s.Run(1), true);
     }},
    {"banner",
     [](Stage& s) {
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         // The banner comes up only with a panel (pause, level complete), which has put the
         // driving buttons away first.
         s.Hud()->Set_CarControls(false);
         s.Ads()->ShowRectBannerAd();
         return s.PanelUp("HouseBanner") && (s.Run(0.5), true);
     }},
    {"rate",
     [](Stage& s) {
         // The second level's completion asks for a rating first.
         return s.Level(0, 1) && s.DriveToFinish() && s.PanelUp("RateUs") && (s.Run(1), true);
     }},
    {"message",
     [](Stage& s) {
         // The fail panel's skip without a sponsor break to show.
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Hud()->OutOfRamp();
         if (!s.PanelUp("LevelFail")) return false;
         s.Shell()->Instantiate_Message("SORRY", "Ad not available yet ", true);
         return s.PanelUp("Message") && (s.Run(0.5), true);
     }},
    {"privacy", [](Stage& s) { return s.FirstLaunch() && s.PanelUp("PrivacyPolicy") && (s.Run(0.5), true); }},
    {"main-menu", [](Stage& s) { return s.MenuPanel(0); }},
    {"main-menu-look",
     [](Stage& s) {
         // The player holds LOOK: the buttons slide away and the camera moves in on the track.
         if (!s.MenuPanel(0) || !s.Press("Menu/Main/Safe/Look")) return false;
         s.Run(1.2);
         return true;
     }},
    {"settings", [](Stage& s) { return s.MenuPanel(0) && s.Click("Menu/Main/Safe/Settings") && s.Settle("Settings"); }},
    {"store", [](Stage& s) { return s.MenuPanel(0) && s.Click("Menu/Main/Safe/Store") && s.Settle("Store"); }},
    {"more-games",
     [](Stage& s) {
         return s.MenuPanel(0) && s.Click("Menu/Main/Safe/MoreGames") &&
                s.RunUntil([&s] { return s.world->Find("Extra/Safe") != nullptr; }, 10, "the more-games page") &&
                (s.Run(0.5), true);
     }},
    {"mode-selection", [](Stage& s) { return s.MenuPanel(1); }},
    {"mode-locked",
     [](Stage& s) {
         return s.MenuPanel(1) && s.Click("Menu/ModeSelection/Safe/Mode2") && s.Settle("ModeLockedMessage");
     }},
    {"daily-gift",
     [](Stage& s) {
         // The gift is taken: the coins fly to the counter.
         if (!s.MenuPanel(1) || !s.Click("Menu/ModeSelection/Safe/DailyGift")) return false;
         s.Run(0.45);
         return true;
     }},
    {"gift-not-yet",
     [](Stage& s) {
         if (!s.MenuPanel(1) || !s.Click("Menu/ModeSelection/Safe/DailyGift")) return false;
         s.Run(2);
         return s.Click("Menu/ModeSelection/Safe/DailyGift") && s.Settle("Message");
     }},
    {"level-selection", [](Stage& s) { return s.MenuPanel(2); }},
    {"level-detail",
     [](Stage& s) {
         return s.MenuPanel(2) && s.Click("Menu/LevelSelection/Safe/Scroll/cont/Mode1Body/Mode1Levels/Level1") &&
                s.Settle("LevelDetail");
     }},
    {"garage", [](Stage& s) { return s.MenuPanel(3); }},
    {"sure",
     [](Stage& s) {
         return s.MenuPanel(0) && s.Click("Menu/Main/Safe/Settings") && s.Settle("Settings") &&
                s.Click("Settings/Safe/Card/Withdraw") && s.Settle("Sure");
     }},
    {"quit", [](Stage& s) { return s.MenuPanel(0) && (s.Shell()->InstantiateUI_Quit(), s.Settle("Quit")); }},
    {"language",
     [](Stage& s) { return s.MenuPanel(0) && (s.Shell()->InstantiateUI_LanguagePanel(), s.Settle("LanguagePanel")); }},
    {"message-buy-coins",
     [](Stage& s) {
         // A box about coins that are short, with its way to the store.
         return s.MenuPanel(3) &&
                (s.Shell()->Instantiate_Message("Insufficient coins.", "Message", false), s.Settle("Message"));
     }},
    {"daily-reward", [](Stage& s) { return s.DailyReward([](AllData&) {}); }},
    {"daily-reward-claimed",
     [](Stage& s) {
         // Day 1 taken: the coins fly, Close and the video for tomorrow's tile come up.
         return s.DailyReward([](AllData&) {}) && s.Click("DailyReward/Safe/Card/Claim") && (s.Run(1.5), true);
     }},
    {"daily-reward-day6",
     [](Stage& s) {
         // Five days taken (the first car with them): the strip is shifted towards its end.
         return s.DailyReward([](AllData& d) {
             d.dailyRewardDay = 5;
             d.unlockedVehicles[1] = true;
             d.dynamicDailyRewardItemNumber1 = 1;
         });
     }},
    {"daily-reward-day7",
     [](Stage& s) {
         // The last day, a vehicle day: the strip at its end; no video for a tile after it.
         return s.DailyReward([](AllData& d) {
             d.dailyRewardDay = 6;
             d.unlockedVehicles[1] = true;
             d.dynamicDailyRewardItemNumber1 = 1;
         });
     }},
    {"daily-reward-all-owned",
     [](Stage& s) {
         // Every vehicle owned, on the first vehicle day: it pays coins.
         return s.DailyReward([](AllData& d) {
             d.dailyRewardDay = 2;
             d.unlockedVehicles.assign(d.unlockedVehicles.size(), true);
         });
     }},
    {"garage-locked", [](Stage& s) { return s.MenuPanel(3) && s.Garage(1); }},
    {"garage-owned",
     [](Stage& s) {
         // Bought with coins: owned and not yet the selected one, just after the purchase.
         if (!s.MenuPanel(3) || !s.Garage(1)) return false;
         s.Data().GoldCoins(1000);
         return s.Click("Menu/VehicleSelection/Safe/Card/Buy") && (s.Run(0.6), true);
     }},
    {"garage-shop",
     [](Stage& s) {
         if (!s.Menu()) return false;
         s.world->FindObjectOfType<UIManager>()->DirectShowShop();
         return s.MenuPanel(3, false) && s.Garage(0);
     }},
    {"garage-low-coins",
     [](Stage& s) {
         return s.MenuPanel(3) && s.Garage(13) && s.Click("Menu/VehicleSelection/Safe/Card/Buy") &&
                s.Settle("LowCoinVehicleBuy");
     }},
    {"garage-vehicle-5", [](Stage& s) { return s.MenuPanel(3) && s.Garage(5); }},
    {"garage-vehicle-13", [](Stage& s) { return s.MenuPanel(3) && s.Garage(13); }},
    {"garage-vehicle-27", [](Stage& s) { return s.MenuPanel(3) && s.Garage(27); }},
    {"loading-screen", [](Stage& s) { return s.ReturningLaunch() && (s.Run(2), true); }},
    {"pause-promotion",
     [](Stage& s) {
         // The strip's intro plays in real time while the game stands still.
         if (!s.Level() || !s.Driving(3)) return false;
         s.StopBot();
         s.Hud()->OnPress_Pause();
         return s.PanelUp("Pause") && (s.Run(1), true);
     }},
    {"ad-icon",
     [](Stage& s) {
         // The level selection's ad icon after its first turn: the second game is on show.
         return s.MenuPanel(2) && (s.Run(5.2), true);
     }},
    {"vehicle-pictures",
     [](Stage& s) {
         s.Close();
         s.world = panels::VehicleSheet(s.assets);
         return s.world ? (s.Run(frameSeconds), true) : s.Fail("no vehicle templates");
     }},
    {"vehicle-lineup",
     [](Stage& s) {
         s.Close();
         s.world = panels::VehicleLineup(s.assets);
         return s.world ? (s.Run(1), true) : s.Fail("the vehicle templates did not load");
     }},
    {"vehicle-received",
     [](Stage& s) {
         if (!s.MenuPanel(0)) return false;
         s.Shell()->Instantiate_UnlockCarMsg(26);
         return s.Settle("UnlockCarMsg");
     }},
    {"tutorial", [](Stage& s) { return s.Level(1, 0) && s.Driving() && (s.StopBot(), s.Run(1.6), true); }},
    {"tutorial-boost",
     [](Stage& s) {
         if (!s.Level(1, 0) || !s.Driving()) return false;
         s.StopBot();
         for (int i = 0; i < 3; ++i)
             if (!s.Click("HUD/Tutorial/Card/Okay")) return false;
         s.Run(1.6);
         return true;
     }},
};

const char* const usage = "usage: velquor-panels [options]\n"
                          "  --out DIR         write the pictures into DIR (default: panels)\n"
                          "  --sizes LIST      screen sizes, WxH separated by commas; WxH@L,T,R,B is a\n"
                          "                    phone with unsafe bands of L, T, R, B pixels along its\n"
                          "                    left, top, right and bottom edges, drawn as a notch\n"
                          "                    (default: 1280x720,1024x768,2560x1080,2340x1080,\n"
                          "                    2340x1080@120,0,0,40)\n"
                          "  --safe-area L,T,R,B  the same bands for every size that has none of its own\n"
                          "  --only LIST       only these states, names separated by commas\n"
                          "  --assets DIR      read the game's content from DIR\n"
                          "  --list            print the names of the states and exit\n"
                          "exit codes: 0 every picture written, 1 a state was not reached or a picture not written,\n"
                          "2 bad options\n";

[[noreturn]] void BadUsage(const std::string& why) {
    std::cerr << "velquor-panels: " << why << "\n" << usage;
    std::exit(2);
}

std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        parts.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return parts;
}

/// A screen to draw at: its size and, for a phone with a notch, the insets of its unsafe bands.
struct ScreenSize {
    int width = 0, height = 0;
    std::optional<glm::vec4> insets; // left, top, right, bottom, pixels
};

/// "L,T,R,B": four whole numbers of pixels from 0 to 8192.
glm::vec4 ParseInsets(const std::string& text) {
    const std::vector<std::string> parts = SplitCommas(text);
    glm::vec4 insets{0};
    bool good = parts.size() == 4;
    for (size_t i = 0; good && i < 4; ++i) {
        int v = -1;
        const char* end = parts[i].data() + parts[i].size();
        const auto [ptr, ec] = std::from_chars(parts[i].data(), end, v);
        good = ec == std::errc() && ptr == end && v >= 0 && v <= 8192;
        insets[static_cast<int>(i)] = static_cast<float>(v);
    }
    if (!good)
        BadUsage("insets are LEFT,TOP,RIGHT,BOTTOM, whole numbers of pixels from 0 to 8192, not \"" + text + "\"");
    return insets;
}

ScreenSize ParseSize(const std::string& text) {
    const size_t at = text.find('@');
    const std::string size = text.substr(0, at);
    const size_t x = size.find('x');
    int w = 0, h = 0;
    const char* end = size.data() + size.size();
    if (x == std::string::npos || std::from_chars(size.data(), size.data() + x, w).ptr != size.data() + x ||
        std::from_chars(size.data() + x + 1, end, h).ptr != end || w < 16 || h < 16 || w > 8192 || h > 8192)
        BadUsage("a size is WIDTHxHEIGHT from 16x16 to 8192x8192, not \"" + size + "\"");
    ScreenSize s{w, h, std::nullopt};
    if (at != std::string::npos) s.insets = ParseInsets(text.substr(at + 1));
    return s;
}

/// A list of sizes: the commas after an "@" belong to that size's four insets.
std::vector<ScreenSize> ParseSizes(const std::string& text) {
    std::vector<ScreenSize> sizes;
    const std::vector<std::string> parts = SplitCommas(text);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string one = parts[i];
        if (one.find('@') != std::string::npos)
            for (int more = 0; more < 3 && i + 1 < parts.size(); ++more) one += "," + parts[++i];
        sizes.push_back(ParseSize(one));
    }
    return sizes;
}

/// The screen as a phone of `size` would have it, and the panels fitted to its safe area.
void SetScreen(World& world, const ScreenSize& size) {
    Screen::SetSize(size.width, size.height);
    Screen::SetCutOutInsets(size.insets.value_or(glm::vec4(0)));
    for (SafeUI* safe : world.FindObjectsOfType<SafeUI>()) safe->Refresh();
}

std::string PictureName(const std::string& state, const ScreenSize& size) {
    std::string name = state + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.insets && *size.insets != glm::vec4(0)) {
        name += "-notch";
        for (int i = 0; i < 4; ++i) name += (i ? "-" : "") + std::to_string(static_cast<int>((*size.insets)[i]));
    }
    return name + ".png";
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "panels";
    std::string assetDir = VELQUOR_DEFAULT_ASSET_DIR;
    std::vector<ScreenSize> sizes = {{1280, 720, std::nullopt},
                                     {1024, 768, std::nullopt},
                                     {2560, 1080, std::nullopt},
                                     {2340, 1080, std::nullopt},
                                     {2340, 1080, glm::vec4(120, 0, 0, 40)}};
    std::optional<glm::vec4> allInsets;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) BadUsage(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--out") {
            out = value();
        } else if (arg == "--sizes") {
            sizes = ParseSizes(value());
            if (sizes.empty()) BadUsage("--sizes needs at least one size");
        } else if (arg == "--safe-area") {
            allInsets = ParseInsets(value());
        } else if (arg == "--only") {
            only = SplitCommas(value());
            for (const std::string& name : only) {
                bool known = false;
                for (const PanelState& s : states) known = known || name == s.name;
                if (!known) BadUsage("no state is called \"" + name + "\" (--list names them)");
            }
        } else if (arg == "--assets") {
            assetDir = value();
        } else if (arg == "--list") {
            for (const PanelState& s : states) std::cout << s.name << "\n";
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        } else {
            BadUsage("unknown option \"" + std::string(arg) + "\"");
        }
    }

    for (ScreenSize& s : sizes) {
        if (!s.insets) s.insets = allInsets;
        if (s.insets && (s.insets->x + s.insets->z >= s.width || s.insets->y + s.insets->w >= s.height))
            BadUsage("the insets must leave part of the " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                     " screen safe");
    }

    std::string error;
    if (!EnsureDirectory(out, &error)) {
        std::cerr << "velquor-panels: cannot use " << out << ": " << error << "\n";
        return 1;
    }
    // The games' save folders, removed at the end.
    std::error_code ec;
    const std::filesystem::path dataRoot =
        std::filesystem::temp_directory_path(ec) / ("velquor-panels-" + std::to_string(::getpid()));
    if (!EnsureDirectory(dataRoot, &error)) {
        std::cerr << "velquor-panels: cannot make a data folder: " << error << "\n";
        return 1;
    }

    ClassDB classes;
    RegisterGameTypes(classes);
    AssetCatalogue assets(assetDir, classes);
    GameView view;
    Display::Options display;
    display.offscreen = true;
    if (!view.Open(display, &error)) {
        std::cerr << "velquor-panels: cannot draw offscreen: " << error << "\n";
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    int written = 0, failed = 0;
    {
        Stage stage(assets, dataRoot);
        for (const PanelState& state : states) {
            if (!only.empty() && std::find(only.begin(), only.end(), state.name) == only.end()) continue;
            stage.problem.clear();
            if (!state.reach(stage)) {
                std::cerr << "velquor-panels: " << state.name
                          << ": not reached: " << (stage.problem.empty() ? "a step did not happen" : stage.problem)
                          << "\n";
                ++failed;
                continue;
            }
            for (const ScreenSize& size : sizes) {
                const int w = size.width, h = size.height;
                const std::filesystem::path file = out / PictureName(state.name, size);
                SetScreen(*stage.world, size);
                const std::vector<uint8_t> pixels = view.Capture(*stage.world, w, h);
                if (pixels.empty() || !WritePng(file.string(), w, h, pixels)) {
                    std::cerr << "velquor-panels: cannot write " << file << "\n";
                    ++failed;
                    continue;
                }
                ++written;
            }
        }
        stage.Close();
    }
    std::filesystem::remove_all(dataRoot, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("velquor-panels: wrote %d pictures into %s in %.1f s\n", written, out.string().c_str(), seconds);
    return failed == 0 ? 0 : 1;
}
