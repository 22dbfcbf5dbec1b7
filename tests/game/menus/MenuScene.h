#pragma once
// The menu scene as a returning player reaches it: the start-up scene with a save whose first
// launch is over, then the menu scene loaded by the shell's own start-up path. No sound.

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/core/UIManager.h"
#include "game/ui/loadingscreen.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vq::test {

class MenuScene {
public:
    explicit MenuScene(AllData record = ReturningPlayer()) {
        Input::Reset();
        Audio::UseNullBackend();
        // Links go nowhere, but the last one accepted is still recorded.
        Application::SetOpenURLHandler([](std::string_view) { return true; });
        game.WriteSave(record);
        game.Launch();
        game.RunUntil(4.2);
        FinishSceneLoad();
    }
    ~MenuScene() { Application::SetOpenURLHandler({}); }

    static AllData ReturningPlayer() {
        AllData record;
        record.firstRun = false;
        record.userConsent = true;
        record.goldCoins = 640;
        return record;
    }

    /// Frames until the scene load in flight has finished (and saved), and the start-up's loading
    /// screen over it has gone.
    void FinishSceneLoad() {
        for (int i = 0; i < 600 && (shell()->async || game.world.FindObjectOfType<loadingscreen>()); ++i)
            game.RunFrames(1);
        game.RunFrames(2);
    }

    GameManager* shell() const { return ToolsManager::GameManager(); }
    AllData& data() const { return ToolsManager::DB()->allData; }
    UIManager* switcher() const { return game.world.FindObjectOfType<UIManager>(); }

    /// The panels of the sequence that are switched on, by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        if (UIManager* m = switcher())
            for (const auto& h : m->uiList)
                if (GameObject* panel = h.Get(); panel && panel->activeSelf()) names.push_back(panel->name);
        return names;
    }

    /// The root object of that name that is not on its way out, or nullptr.
    GameObject* Root(const std::string& name) const {
        for (GameObject* root : game.world.RootObjects())
            if (root->name == name && !root->IsDestroyed()) return root;
        return nullptr;
    }

    void Press(const std::string& path) { game.Press(path); }

    void Key(KeyCode key) {
        Input::QueueKey(key, true);
        game.RunFrames(1);
        Input::QueueKey(key, false);
        game.RunFrames(1);
    }

    std::string TextOf(const std::string& path) const { return game.TextOf(path); }

    /// One-shot clips played on the effect channel since `from` events of the recorder.
    static std::vector<std::string> OneShotsSince(size_t from) {
        std::vector<std::string> clips;
        const auto& events = Audio::Recorder()->events;
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].kind == AudioEvent::Kind::PlayOneShot) clips.push_back(events[i].clip);
        return clips;
    }
    static size_t Heard() { return Audio::Recorder()->events.size(); }

    GameHarness game;
};

} // namespace vq::test
