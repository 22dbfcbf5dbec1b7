// The first-launch privacy question answered as a player would: with the mouse, the keyboard or a
// gamepad, through the interface's own hit testing and selection.

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq {
namespace {

using test::GameHarness;

// One way of answering: `act` feeds the input and `consent` is the value that must end up in the
// save.
struct Answer {
    const char* how;
    std::function<void(GameHarness&, UiSystem&)> act;
    bool consent;
};

// Press and release arrive in separate frames at the same point, so the interface sees a complete
// click.
void Tap(GameHarness& game, glm::vec2 at) {
    Input::QueuePointerButton(0, true, at);
    game.RunFrames(1);
    Input::QueuePointerButton(0, false, at);
    game.RunFrames(1);
}

template <class Down> void Press(GameHarness& game, Down down) {
    down(true);
    game.RunFrames(1);
    down(false);
    game.RunFrames(1);
}

TEST(PrivacyPanel, AnswersWithTheMouseKeyboardOrGamepadStoreTheConsentAndOpenTheMenu) {
    // Each helper captures its key or button by value, so the function it returns stays valid
    // after the call.
    auto key = [](KeyCode k) { return [k](bool d) { Input::QueueKey(k, d); }; };
    auto pad = [](Input::GamepadButton b) { return [b](bool d) { Input::QueueGamepadButton(b, d); }; };
    const std::vector<Answer> answers = {
        {"mouse on Yes",
         [](GameHarness& g, UiSystem& ui) { Tap(g, ui.RectOf(g.world.Find("PrivacyPolicy/Yes")).center()); }, true},
        {"mouse on No",
         [](GameHarness& g, UiSystem& ui) { Tap(g, ui.RectOf(g.world.Find("PrivacyPolicy/No")).center()); }, false},
        {"keyboard: right from the lit Yes, Return",
         [&](GameHarness& g, UiSystem&) {
             // Yes starts out selected; Right moves to No, so Return must store a refusal.
             Press(g, key(KeyCode::Right));
             Press(g, key(KeyCode::Return));
         },
         false},
        {"gamepad: south on the lit Yes",
         [&](GameHarness& g, UiSystem&) { Press(g, pad(Input::GamepadButton::South)); }, true},
    };
    for (const Answer& a : answers) {
        Input::Reset();
        GameHarness game;
        UiSystem ui;
        const glm::vec2 screen{1600, 900};
        // The interface is updated from the render hook, so hit testing and selection follow each
        // frame the harness runs.
        game.world.render = [&] { ui.Update(game.world, screen); };
        game.Launch();
        // The panel must be up by 3.2 seconds of game time.
        game.RunUntil(3.2);
        ASSERT_NE(game.world.Find("PrivacyPolicy"), nullptr) << a.how;
        // The privacy link is a button too; Yes is lit for keys and pads as the panel appears.
        a.act(game, ui);
        game.RunFrames(10);
        EXPECT_EQ(game.world.activeSceneIndex(), 1) << a.how;
        EXPECT_EQ(ToolsManager::DB()->allData.userConsent, a.consent) << a.how;
        EXPECT_FALSE(ToolsManager::DB()->allData.firstRun) << a.how;
        // The hook refers to `ui` and `screen`, which are destroyed before `game`, so it is
        // cleared while they still exist.
        game.world.render = nullptr;
    }
    Input::Reset();
}

} // namespace
} // namespace vq
