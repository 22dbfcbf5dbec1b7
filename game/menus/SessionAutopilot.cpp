#include "game/menus/SessionAutopilot.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/BotDriver.h"
#include "game/levelplay/GameplayController.h"

#include <cstdio>
#include <string_view>

namespace vq {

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
    const size_t slash = path.find('/');
    GameObject* at = Descendant(root, path.substr(0, slash));
    if (!at || slash == std::string_view::npos) return at;
    Transform* rest = at->transform()->Find(path.substr(slash + 1));
    return rest ? rest->gameObject() : nullptr;
}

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
        std::fflush(stdout);
    }
}

void SessionAutopilot::Fail(const std::string& why) {
    outcome.finished = true;
    outcome.succeeded = false;
    outcome.waitingFor = why;
    Say("first session failed: " + why);
}

GameObject* SessionAutopilot::Shown(const std::string& path) const {
    GameObject* panel = world().Find(path);
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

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
    ui.Layout(world(), glm::vec2(Screen::width(), Screen::height()));
    const Rect r = ui.RectOf(object);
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
    auto next = [&](Step s) {
        step = s;
        stepSince = now;
        pressAfter = now + readingSeconds;
    };
    auto arrived = [&](const std::string& path) {
        if (Shown(path)) return true;
        outcome.waitingFor = path + " to be shown";
        pressAfter = now + readingSeconds;
        return false;
    };
    switch (step) {
    case Step::Title: {
        if (!arrived("Title")) return;
        const DataBase* db = ToolsManager::DB();
        firstRun = db && db->allData.firstRun;
        Say("title screen");
        next(firstRun ? Step::Privacy : Step::MainMenu);
        return;
    }
    case Step::Privacy:
        if (!arrived("PrivacyPolicy") || !Press("PrivacyPolicy", "Yes")) return;
        Say("privacy question: Yes");
        next(Step::MainMenu);
        return;
    case Step::MainMenu:
        if (!arrived("Menu/Main")) return;
        if (!Press("Menu/Main", "Play")) return;
        coinsBefore = Coins();
        Say("main menu (" + std::to_string(coinsBefore) + " coins): Play");
        next(Step::ModeSelection);
        return;
    case Step::ModeSelection:
        if (!arrived("Menu/ModeSelection") || !Press("Menu/ModeSelection", "Mode1")) return;
        Say("mode selection: RAMP");
        next(Step::LevelSelection);
        return;
    case Step::LevelSelection:
        if (!arrived("Menu/LevelSelection") || !Press("Menu/LevelSelection", "Mode1Levels/Level1")) return;
        Say("level selection: level 1");
        next(Step::LevelCard);
        return;
    case Step::LevelCard:
        if (!arrived("LevelDetail") || !Press("LevelDetail", "Race")) return;
        Say("level 1 card: Race");
        next(Step::Garage);
        return;
    case Step::Garage:
        if (!arrived("Menu/VehicleSelection") || !Press("Menu/VehicleSelection", "Play")) return;
        Say("garage: Play");
        BotDriver::leaveByHome = true;
        next(Step::Level);
        return;
    case Step::Level: {
        const BotOutcome& drive = BotDriver::outcome;
        if (!drive.finished) {
            outcome.waitingFor = ToolsManager::gameplayController.Get() ? "the level to end: " + drive.waitingFor
                                                                        : "the game scene to load";
            return;
        }
        Say(drive.Line());
        if (!drive.completed) return Fail("the level was not completed");
        coinsPaid = drive.coinsPaid;
        if (coinsPaid <= 0) return Fail("the level paid no coins");
        next(Step::MenuAgain);
        return;
    }
    case Step::MenuAgain: {
        if (!arrived("Menu/Main")) return;
        const int coins = Coins();
        if (coins != coinsBefore + coinsPaid)
            return Fail("the balance is " + std::to_string(coins) + " coins, not " + std::to_string(coinsBefore) +
                        " + " + std::to_string(coinsPaid));
        if (!Press("Menu/Main", "Play")) return;
        Say("home: main menu (" + std::to_string(coins) + " coins): Play");
        next(Step::ModeSelectionAgain);
        return;
    }
    case Step::ModeSelectionAgain:
        if (!arrived("Menu/ModeSelection") || !Press("Menu/ModeSelection", "Mode1")) return;
        Say("mode selection: RAMP");
        next(Step::LevelSelectionAgain);
        return;
    case Step::LevelSelectionAgain: {
        GameObject* panel = Shown("Menu/LevelSelection");
        if (!arrived("Menu/LevelSelection")) return;
        if (now < pressAfter) return;
        // Level 2 is open on screen: its lock overlay is gone and its button can be pressed.
        GameObject* level2 = Below(panel, "Mode1Levels/Level2");
        GameObject* lock = level2 ? Descendant(level2, "Lock") : nullptr;
        Button* button = level2 ? level2->GetComponent<Button>() : nullptr;
        if (!level2 || !button || !button->interactable || (lock && lock->activeInHierarchy()))
            return Fail("level 2 is not unlocked on the level selection");
        Say("level selection: level 2 unlocked, " + std::to_string(Coins()) + " coins");
        outcome.finished = true;
        outcome.succeeded = true;
        outcome.waitingFor.clear();
        Say("first session completed");
        next(Step::Done);
        return;
    }
    case Step::Done: return;
    }
}

void AddSessionAutopilot(World& world) {
    SessionAutopilot::outcome = {};
    GameObject* go = world.CreateGameObject("Autopilot");
    go->AddComponent<BotDriver>();
    go->AddComponent<SessionAutopilot>();
    world.DontDestroyOnLoad(go);
}

} // namespace vq
