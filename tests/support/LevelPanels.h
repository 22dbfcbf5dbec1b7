#pragma once
// A running game for the level-end panels: the real start-up services with a returning player
// who agreed to analytics, the shell's own scene changes held back, and a small stand-in for
// the game scene (a gameplay controller and a HUD registered as the game scene registers them).

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/services/AdsManager.h"
#include "game/ui/loadingscreen.h"
#include "packages/analytics/AnalyticsClient.h"
#include "tests/support/GameHarness.h"

#include <string>

namespace vq::test {

class LevelPanels {
public:
    /// `mode` and `level` are the current ones; the live record is the configured default one.
    explicit LevelPanels(int mode = 0, int level = 0) {
        game.WriteSave(Player());
        game.Launch();
        game.RunFrames(1);
        analytics::AnalyticsClient::WaitForPendingChecks();
        game.RunFrames(2);
        // The start-up path would go on to the menu (behind its loading screen): the tests open
        // their panels here instead.
        shell()->StopAllCoroutines();
        for (loadingscreen* cover : game.world.FindObjectsOfType<loadingscreen>())
            game.world.Destroy(cover->gameObject());
        GameObject* scene = game.world.CreateGameObject("GameplayController");
        controller = scene->AddComponent<GameplayController>();
        ToolsManager::gameplayController = controller;
        GameObject* hudObject = game.world.CreateGameObject("HUD");
        hud = hudObject->AddComponent<HUDListner>();
        ToolsManager::hudListner = hud;
        game.RunFrames(1);
        data().lastSelectedGameMode = mode;
        if (mode == 1) data().lastSelectedLevel_Mode2 = level;
        else data().lastSelectedLevel_Mode1 = level;
    }

    /// Panels open in the shell's list, leaving out the HUD (which registers itself too).
    size_t OpenPanels() const {
        size_t n = 0;
        for (const auto& h : shell()->activeUiObjects)
            if (h.Get() && h.Get() != hud->gameObject()) ++n;
        return n;
    }

    /// A returning player who answered the first-launch question with consent.
    static AllData Player() {
        AllData record;
        record.firstRun = false;
        record.userConsent = true;
        return record;
    }

    /// Levels of `mode` unlocked up to `frontier`, `stars` on each and `best` as each best time.
    void SetProgress(int mode, int frontier, int stars, float best) {
        AllData& d = data();
        auto& unlocked = mode == 1 ? d.unlockedLevels_Mode2 : d.unlockedLevels_Mode1;
        auto& starValues = mode == 1 ? d.levelsStars_Mode2 : d.levelsStars_Mode1;
        auto& times = mode == 1 ? d.times_Mode2 : d.times_Mode1;
        for (size_t i = 0; i < unlocked.size(); ++i) unlocked[i] = static_cast<int>(i) <= frontier;
        for (int& s : starValues) s = stars;
        for (float& t : times) t = best;
        d.totalStar = 10;
    }

    GameManager* shell() const { return ToolsManager::GameManager(); }
    AllData& data() const { return ToolsManager::DB()->allData; }
    AdsManager* ads() const { return AdsManager::Instance.Get(); }

    /// A checkpoint for the controller to revive at.
    void SetCheckpoint() { controller->checkpoint = game.world.CreateGameObject("Checkpoint")->transform(); }

    /// Presses a button of an open panel by its path ("LevelComplete/Card/Buttons3/Next").
    void Press(const std::string& path) { game.Press(path); }

    std::string TextOf(const std::string& path) const { return game.TextOf(path); }

    /// Frames until the scene load in flight has finished (and saved).
    void FinishSceneLoad() {
        for (int i = 0; i < 600 && (shell()->async || game.world.activeSceneIndex() == 0); ++i) game.RunFrames(1);
        game.RunFrames(2);
    }

    GameHarness game;
    GameplayController* controller = nullptr;
    HUDListner* hud = nullptr;
};

} // namespace vq::test
