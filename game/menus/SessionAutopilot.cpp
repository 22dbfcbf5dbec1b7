/*
 * Plays a whole first session through the real UI: title, privacy answer, level 1, daily reward,
 * store, settings, quit dialog, then a vehicle purchase and level 2. It is a state machine: Update
 * runs the current step once a frame, and a step that cannot act yet simply returns and is tried
 * again on the next frame. Steps wait with Arrived, act with Press and move on with GoTo, while
 * BotDriver drives the levels themselves. Coin balances are carried from step to step and compared
 * with what the levels paid. Progress, the current obstacle and the result collect in the static
 * `outcome`, which stops Update once it is finished.
 */
#include "game/menus/SessionAutopilot.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/GameplayController.h"
#include "game/menus/VehicleSelectionListner.h"
#include "game/services/AdsManager.h"

#include <cstdio>
#include <string_view>

namespace vq {

// Static, so the result can be read without holding the component; AddSessionAutopilot resets it
// for each run.
SessionOutcome SessionAutopilot::outcome;

namespace {

constexpr double readingSeconds = 0.6; // how long a screen is looked at before a press

/// The first object named `name` at or below `root`, depth first.
GameObject* Descendant(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* found = Descendant(t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

/// "A/B/C" below `root`: A anywhere below it, then B/C a path below A.
GameObject* Below(GameObject* root, std::string_view path) {
    // For "Mode1Levels/Level1" the slash is at 11: "Mode1Levels" is searched for at any depth,
    // then "Level1" is looked up from there. Without a slash, substr(0, npos) is the whole path
    // and the first search is the answer.
    const size_t slash = path.find('/');
    GameObject* at = Descendant(root, path.substr(0, slash));
    if (!at || slash == std::string_view::npos) return at;
    Transform* rest = at->transform()->Find(path.substr(slash + 1));
    return rest ? rest->gameObject() : nullptr;
}

// Climbs from the object through its parents, the object itself included, so a label inside a
// button counts as the button. A null object gives false.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

int Coins() {
    const DataBase* db = ToolsManager::DB();
    return db ? db->allData.goldCoins : 0;
}

} // namespace

void SessionAutopilot::Say(const std::string& line) {
    outcome.lines.push_back(line);
    if (printLines) {
        std::fprintf(stdout, "%s\n", line.c_str());
        // Flushed line by line, so that progress shows at once even when stdout is a buffered
        // pipe.
        std::fflush(stdout);
    }
}

// Ends the run: `finished` makes the next Update return at once. It does not stop the current
// call, so callers return right after it.
void SessionAutopilot::Fail(const std::string& why) {
    outcome.finished = true;
    outcome.succeeded = false;
    outcome.waitingFor = why;
    Say("first session failed: " + why);
}

// Returns null both for a missing object and for one that is inactive in the hierarchy, so callers
// need no separate check.
GameObject* SessionAutopilot::Shown(const std::string& path) const {
    // A name alone is a panel at the root ("Store"), never a button of that name on another panel.
    if (path.find('/') == std::string::npos) {
        // The scan goes on past a destroyed or inactive root, since another root of the same name
        // may be the visible one.
        for (GameObject* root : world().RootObjects())
            if (root->name == path && !root->IsDestroyed() && root->activeInHierarchy()) return root;
        return nullptr;
    }
    GameObject* panel = world().Find(path);
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

// Returns true only in the frame in which the click was made. Every other result is false, with
// the obstacle left in `waitingFor` unless only the pause is still running, and the step calls
// again next frame. Code after a successful Press therefore runs once per click.
bool SessionAutopilot::Press(const std::string& panelPath, const std::string& buttonPath) {
    const std::string what = "\"" + buttonPath + "\" on " + panelPath;
    GameObject* panel = Shown(panelPath);
    GameObject* object = panel ? Below(panel, buttonPath) : nullptr;
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !object->activeInHierarchy() || !button->enabled() || !button->interactable) {
        outcome.waitingFor = "the button " + what;
        return false;
    }
    if (world().time.unscaledTime < pressAfter) return false;
    // A person's finger lands on the middle of the button: it must be what is on top there.
    UiSystem ui;
    // This UiSystem is a local one, so it has to be laid out at the current screen size before its
    // rectangles and hit tests mean anything.
    ui.Layout(world(), glm::vec2(Screen::width(), Screen::height()));
    const Rect r = ui.RectOf(object);
    // A button with no width or height has no middle to touch; it gets no hit and is reported as
    // covered by "nothing".
    GameObject* hit = r.width > 0 && r.height > 0 ? ui.HitTest(r.center()) : nullptr;
    if (!IsWithin(hit, object)) {
        outcome.waitingFor =
            "the button " + what + " to be uncovered (" +
            (hit ? "\"" + hit->transform()->root()->gameObject()->name + "/" + hit->name + "\"" : "nothing") +
            " is under its centre)";
        return false;
    }
    button->Click();
    return true;
}

void SessionAutopilot::Update() {
    if (outcome.finished) return;
    const double now = world().time.unscaledTime;
    switch (step) {
    case Step::Title: {
        // Arrived stands before Press in the steps for a reason: while the screen is missing it
        // keeps pushing the pause forward, so the order gives the screen its full reading time.
        if (!Arrived("Title")) return;
        const DataBase* db = ToolsManager::DB();
        firstRun = db && db->allData.firstRun;
        Say("title screen");
        // The privacy step is entered only on a first run; with the flag clear, the session
        // expects the main menu next.
        GoTo(firstRun ? Step::Privacy : Step::MainMenu);
        return;
    }
    case Step::Privacy:
        if (!Arrived("PrivacyPolicy") || !Press("PrivacyPolicy", "Yes")) return;
        Say("privacy question: Yes");
        GoTo(Step::MainMenu);
        return;
    case Step::MainMenu:
        if (!Arrived("Menu/Main")) return;
        if (!Press("Menu/Main", "Play")) return;
        // The starting balance for the check after level 1, taken before the level can pay
        // anything.
        coinsBefore = Coins();
        Say("main menu (" + std::to_string(coinsBefore) + " coins): Play");
        GoTo(Step::ModeSelection);
        return;
    case Step::ModeSelection:
        if (!Arrived("Menu/ModeSelection") || !Press("Menu/ModeSelection", "Mode1")) return;
        Say("mode selection: RAMP");
        GoTo(Step::LevelSelection);
        return;
    case Step::LevelSelection:
        if (!Arrived("Menu/LevelSelection") || !Press("Menu/LevelSelection", "Mode1Levels/Level1")) return;
        Say("level selection: level 1");
        GoTo(Step::LevelCard);
        return;
    case Step::LevelCard:
        if (!Arrived("LevelDetail") || !Press("LevelDetail", "Race")) return;
        Say("level 1 card: Race");
        GoTo(Step::Garage);
        return;
    case Step::Garage:
        if (!Arrived("Menu/VehicleSelection") || !Press("Menu/VehicleSelection", "Play")) return;
        Say("garage: Play");
        BotDriver::leaveByHome = true;
        GoTo(Step::Level);
        return;
    case Step::Level:
        // False also covers a failed level; LevelEnded has then already called Fail, and the next
        // Update stops.
        if (!LevelEnded()) return;
        // With 500 coins before and 200 paid, the main menu must show 700.
        coinsExpected = coinsBefore + coinsPaid;
        GoTo(Step::MenuAgain);
        return;
    case Step::MenuAgain: {
        if (!Arrived("Menu/Main")) return;
        const int coins = Coins();
        // Compared before the Daily press, because a claimed reward would change the balance.
        if (coins != coinsExpected)
            return Fail("the balance is " + std::to_string(coins) + " coins, not " + std::to_string(coinsBefore) +
                        " + " + std::to_string(coinsPaid));
        if (!Press("Menu/Main", "Daily")) return;
        Say("home: main menu (" + std::to_string(coins) + " coins): Daily reward");
        claimed = false;
        GoTo(Step::DailyReward);
        return;
    }
    case Step::DailyReward: {
        if (!Arrived("DailyReward")) return;
        const DataBase* db = ToolsManager::DB();
        // Read before the claim, which may advance it. The stored day counts from 0, so a value of
        // 0 is reported as day 1.
        const int day = db ? db->allData.dailyRewardDay : 0;
        // A Claim button that is missing or inactive means no gift is due, and the step goes
        // straight to Close. After a claim, `claimed` keeps this branch from running again.
        if (!claimed && Shown("DailyReward") && Below(Shown("DailyReward"), "Claim") &&
            Below(Shown("DailyReward"), "Claim")->activeInHierarchy()) {
            if (!Press("DailyReward", "Claim")) return;
            claimed = true;
            const int gained = Coins() - coinsExpected;
            // The reward's size is not checked, only adopted as the new expected balance. From 700
            // to 900 is reported as "+200 coins"; no gain is taken to be a vehicle.
            coinsExpected = Coins();
            Say("daily reward: day " + std::to_string(day + 1) + " claimed, " +
                (gained > 0 ? "+" + std::to_string(gained) + " coins" : "a vehicle"));
            // The step stays the same, so GoTo does not renew the pause; it is set here to leave
            // time before Close.
            pressAfter = now + readingSeconds;
            return;
        }
        if (!Press("DailyReward", "Close")) return;
        if (!claimed) Say("daily reward: not due yet");
        Say("daily reward: Close");
        GoTo(Step::Store);
        return;
    }
    case Step::Store:
        // The dialog closed in the step before must be gone first, or it could still cover the
        // main menu's button.
        if (Shown("DailyReward") || !VisitDialog("Store", "Store")) return;
        Say("store (" + std::to_string(Coins()) + " coins): Close");
        GoTo(Step::Settings);
        return;
    case Step::Settings:
        if (Shown("Store") || !VisitDialog("Settings", "Settings")) return;
        Say("settings: Close");
        quitAsked = false;
        GoTo(Step::Quit);
        return;
    case Step::Quit:
        if (Shown("Settings") || !Arrived("Menu/Main")) return;
        if (!Shown("Quit")) {
            // The key is sent once. From then on the step only waits for the dialog, and fails
            // after five seconds.
            if (quitAsked) {
                if (now - stepSince > 5) return Fail("the back key on the main menu opened no quit dialog");
                outcome.waitingFor = "the quit dialog";
                return;
            }
            if (now < pressAfter) return;
            // The back key, as a player presses it on the main menu.
            Input::QueueKey(KeyCode::Escape, true);
            Input::QueueKey(KeyCode::Escape, false);
            quitAsked = true;
            // Restarts the clock at the key press, so time spent waiting for the main menu does
            // not count against the five seconds.
            stepSince = now;
            pressAfter = now + readingSeconds;
            return;
        }
        if (!Press("Quit", "No")) return;
        Say("quit dialog (back key): No");
        GoTo(Step::MenuPlay);
        return;
    case Step::Done: return;
    // The steps from MenuPlay on, the second level, are handled in a function of their own.
    default: UpdateSecondLevel(step, now); return;
    }
}

// Every change of step goes through here, so `stepSince` and the reading pause start afresh
// together.
void SessionAutopilot::GoTo(Step s) {
    const double now = world().time.unscaledTime;
    step = s;
    stepSince = now;
    pressAfter = now + readingSeconds;
}

// While the screen is absent the pause is renewed each frame, so it runs from the last frame
// without it: missing at 10.0 s and shown just after, it takes a press from 10.6 s.
bool SessionAutopilot::Arrived(const std::string& path) {
    if (Shown(path)) return true;
    outcome.waitingFor = path + " to be shown";
    pressAfter = world().time.unscaledTime + readingSeconds;
    return false;
}

// Covers opening and closing over many frames: with the dialog absent it presses the menu's
// button, with it shown it presses Close. It returns true once, when Close was clicked. The main
// menu has to stay shown beneath the dialog throughout.
bool SessionAutopilot::VisitDialog(const std::string& button, const std::string& dialog) {
    if (!Shown("Menu/Main")) {
        outcome.waitingFor = "Menu/Main to be shown";
        return false;
    }
    if (!Shown(dialog)) {
        if (Press("Menu/Main", button)) pressAfter = world().time.unscaledTime + readingSeconds;
        return false;
    }
    return Press(dialog, "Close");
}

// Polls the bot's outcome. True means the level was completed and paid a positive amount, now in
// `coinsPaid`; a finished level that misses either condition fails the session.
bool SessionAutopilot::LevelEnded() {
    const BotOutcome& drive = BotDriver::outcome;
    if (!drive.finished) {
        outcome.waitingFor =
            ToolsManager::gameplayController.Get() ? "the level to end: " + drive.waitingFor : "the game scene to load";
        return false;
    }
    Say(drive.Line());
    if (!drive.completed) {
        Fail("the level was not completed");
        return false;
    }
    coinsPaid = drive.coinsPaid;
    if (coinsPaid <= 0) {
        Fail("the level paid no coins");
        return false;
    }
    return true;
}

void SessionAutopilot::UpdateSecondLevel(Step at, double now) {
    VehicleSelectionListner* garage = nullptr;
    if (GameObject* panel = Shown("Menu/VehicleSelection")) garage = panel->GetComponent<VehicleSelectionListner>();
    // Falls back to a number counted from 1 when the garage is not shown or has no record: index 2
    // becomes "vehicle 3".
    auto nameOf = [&](int index) {
        return garage && index >= 0 && static_cast<size_t>(index) < garage->vehiclesData.size() &&
                       garage->vehiclesData[static_cast<size_t>(index)]
                   ? garage->vehiclesData[static_cast<size_t>(index)]->name
                   : "vehicle " + std::to_string(index + 1);
    };
    switch (at) {
    case Step::MenuPlay:
        if (Shown("Quit") || !Arrived("Menu/Main") || !Press("Menu/Main", "Play")) return;
        Say("main menu (" + std::to_string(Coins()) + " coins): Play");
        GoTo(Step::ModeSelectionAgain);
        return;
    case Step::ModeSelectionAgain:
        if (!Arrived("Menu/ModeSelection") || !Press("Menu/ModeSelection", "Mode1")) return;
        Say("mode selection: RAMP");
        GoTo(Step::LevelSelectionAgain);
        return;
    case Step::LevelSelectionAgain: {
        GameObject* panel = Shown("Menu/LevelSelection");
        if (!Arrived("Menu/LevelSelection")) return;
        // A lock found here fails the whole session, unlike a button that is merely not ready, so
        // the check waits until the screen has had its pause.
        if (now < pressAfter) return;
        // Level 2 is open on screen: its lock overlay is gone and its button can be pressed.
        GameObject* level2 = Below(panel, "Mode1Levels/Level2");
        GameObject* lock = level2 ? Descendant(level2, "Lock") : nullptr;
        Button* button = level2 ? level2->GetComponent<Button>() : nullptr;
        if (!level2 || !button || !button->interactable || (lock && lock->activeInHierarchy()))
            return Fail("level 2 is not unlocked on the level selection");
        if (!Press("Menu/LevelSelection", "Mode1Levels/Level2")) return;
        Say("level selection: level 2 unlocked, " + std::to_string(Coins()) + " coins");
        GoTo(Step::LevelCardAgain);
        return;
    }
    case Step::LevelCardAgain:
        if (!Arrived("LevelDetail") || !Press("LevelDetail", "Race")) return;
        Say("level 2 card: Race");
        // -1 means no vehicle chosen yet. GarageBuy chooses once and keeps the choice over the
        // frames it spends pressing Next.
        target = -1;
        GoTo(Step::GarageBuy);
        return;
    case Step::GarageBuy: {
        if (!Arrived("Menu/VehicleSelection") || !garage) return;
        if (target < 0) {
            // The cheapest locked vehicle the balance pays for; when it pays for none, the
            // cheapest locked one (bought by the rewarded break instead).
            int cheapest = -1, affordable = -1;
            for (size_t i = 0; i < garage->vehiclesData.size(); ++i) {
                const VehicleSelection_Vehicle* v = garage->vehiclesData[i];
                // Empty records are passed over along with owned vehicles, so neither index can
                // point at a null record when costs are compared.
                if (!v || VehicleSelectionListner::Owned(static_cast<int>(i))) continue;
                // A negative index loses to any vehicle, and the strict comparison keeps the first
                // of equal costs. With 2000 coins and locked vehicles at 3000, 1500 and 5000, the
                // one at 1500 is chosen.
                auto cheaper = [&](int than) {
                    return than < 0 || v->cost < garage->vehiclesData[static_cast<size_t>(than)]->cost;
                };
                if (cheaper(cheapest)) cheapest = static_cast<int>(i);
                if (v->cost <= Coins() && cheaper(affordable)) affordable = static_cast<int>(i);
            }
            if (cheapest < 0) {
                // Nothing to buy, but the target must still be valid: level 2 is later checked to
                // be driven with it.
                target = garage->curVehicleIndex;
                Say("garage: every vehicle is owned");
                GoTo(Step::GaragePlay);
                return;
            }
            target = affordable >= 0 ? affordable : cheapest;
        }
        if (garage->curVehicleIndex != target) {
            // Next, one press at a time, until the vehicle is on the turntable.
            if (Press("Menu/VehicleSelection", "Next")) pressAfter = now + 0.2;
            return;
        }
        const VehicleSelection_Vehicle* shown = garage->ShownRecord();
        if (!shown) return Fail("the garage shows no record for " + nameOf(target));
        // Taken before the press, since Buy may spend the coins at once; both the branch and the
        // check below compare against this figure.
        const int before = Coins();
        if (!Press("Menu/VehicleSelection", "Card/Buy")) return;
        if (before < shown->cost) {
            Say("garage: " + nameOf(target) + " costs " + std::to_string(shown->cost) + " coins, " +
                std::to_string(before) + " on hand: Buy");
            GoTo(Step::LowCoins);
            return;
        }
        // A purchase must do both things exactly: 2000 coins less a cost of 1500 must leave 500,
        // and the vehicle must be owned.
        if (!VehicleSelectionListner::Owned(target) || Coins() != before - shown->cost)
            return Fail("buying " + nameOf(target) + " for " + std::to_string(shown->cost) + " coins left " +
                        std::to_string(Coins()) + " coins and the vehicle " +
                        (VehicleSelectionListner::Owned(target) ? "owned" : "locked"));
        coinsExpected = Coins();
        Say("garage: bought " + nameOf(target) + " for " + std::to_string(shown->cost) + " coins (" +
            std::to_string(Coins()) + " left)");
        GoTo(Step::GaragePlay);
        return;
    }
    case Step::LowCoins:
        // While the box is shown the step waits for an ad and presses Unlock. Once the box has
        // gone, the ownership check below decides.
        if (Shown("LowCoinVehicleBuy")) {
            AdsManager* ads = AdsManager::Instance.Get();
            if (!ads || !ads->CanShowRewarded) {
                outcome.waitingFor = "a rewarded break to be ready";
                return;
            }
            if (!Press("LowCoinVehicleBuy", "Unlock")) return;
            Say("not enough coins: rewarded break");
            return;
        }
        if (!VehicleSelectionListner::Owned(target)) {
            outcome.waitingFor = "the rewarded break to unlock " + nameOf(target);
            // Counted from the Buy press that led to this step, but tested only while the box is
            // not shown.
            if (now - stepSince > 60) return Fail("the rewarded break did not unlock " + nameOf(target));
            return;
        }
        Say("garage: " + nameOf(target) + " unlocked by the rewarded break");
        // Whatever the break did to the balance is accepted as the new starting point for the last
        // check.
        coinsExpected = Coins();
        GoTo(Step::GaragePlay);
        return;
    case Step::GaragePlay:
        // The break (if any) has ended and Play is uncovered.
        if (!Arrived("Menu/VehicleSelection") || !Press("Menu/VehicleSelection", "Play")) return;
        Say("garage: Play with " + nameOf(target));
        BotDriver::leaveByHome = true;
        levelSeen = false;
        GoTo(Step::LevelAgain);
        return;
    case Step::LevelAgain: {
        // The first level's outcome stands until the second level's game scene has come up.
        if (!levelSeen) {
            levelSeen = ToolsManager::gameplayController.Get() && !BotDriver::outcome.finished;
            outcome.waitingFor = "the game scene to load";
            return;
        }
        const DataBase* db = ToolsManager::DB();
        // Checked on every frame of the level, before its end is considered, so a wrong vehicle
        // fails the session without waiting for the finish.
        if (!db || db->allData.lastSelectedVehicle != target)
            return Fail("level 2 is not driven with " + nameOf(target));
        if (!LevelEnded()) return;
        // Added to the balance left after the garage: 500 coins and 300 paid make 800 expected in
        // the main menu.
        coinsExpected += coinsPaid;
        GoTo(Step::MenuLast);
        return;
    }
    case Step::MenuLast: {
        if (!Arrived("Menu/Main")) return;
        const int coins = Coins();
        if (coins != coinsExpected)
            return Fail("the balance is " + std::to_string(coins) + " coins, not " + std::to_string(coinsExpected));
        Say("home: main menu (" + std::to_string(coins) + " coins)");
        outcome.finished = true;
        outcome.succeeded = true;
        // Cleared so that a successful result does not carry the text of some earlier wait.
        outcome.waitingFor.clear();
        Say("first session completed");
        GoTo(Step::Done);
        return;
    }
    default: return;
    }
}

// Starts a run: the old outcome is cleared first, then the bot and the autopilot are put on one
// object. That object is kept across scene loads, because the session moves between the menu and
// game scenes and its step and balances live in the component.
void AddSessionAutopilot(World& world) {
    SessionAutopilot::outcome = {};
    GameObject* go = world.CreateGameObject("Autopilot");
    go->AddComponent<BotDriver>();
    go->AddComponent<SessionAutopilot>();
    world.DontDestroyOnLoad(go);
}

} // namespace vq
