// Every button of the game's panels calls an operation that its target really has, and the
// keyboard and gamepad selection of each panel starts on one of its buttons.

#include "engine/assets/AssetCatalogue.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/RegisterTypes.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "tests/support/GameClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

// Walks the target's components and accepts the first one whose class has the operation. A named
// component limits the search to that class, while an empty name lets any component answer. A call
// whose target is gone, or whose operation no component offers, gives false.
bool HasOperation(const EventCall& call) {
    GameObject* target = call.target.Get();
    if (!target) return false;
    for (const auto& c : target->Components()) {
        const ClassInfo* info = c->GetClassInfo();
        if (!info || (!call.component.empty() && info->name != call.component)) continue;
        if (info->FindOp(call.operation)) return true;
    }
    return false;
}

TEST(PanelAssets, EveryButtonIsBoundToAnOperationOfItsTargetAndOneIsSelectedFirst) {
    AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses());
    World world(&assets);
    // The revive panel stays only while there is a checkpoint to revive at.
    GameplayController* controller = world.CreateGameObject("GameplayController")->AddComponent<GameplayController>();
    controller->checkpoint = world.CreateGameObject("Checkpoint")->transform();
    ToolsManager::gameplayController = controller;
    for (const char* name : {"LevelComplete", "LevelFail", "Pause", "Revive", "OutOfTime", "Message",
                             "SufficeintMessage", "ModeLockedMessage", "RateUs", "UnlockCarMsg", "Store", "Settings",
                             "Sure", "Quit", "LanguagePanel", "DailyReward"}) {
        SCOPED_TRACE(name);
        const auto prefab = assets.LoadPrefab(std::string("UI/") + name);
        ASSERT_NE(prefab, nullptr);
        GameObject* panel = assets.Instantiate(*prefab, world);
        ASSERT_NE(panel, nullptr);
        int buttons = 0, first = 0;
        for (Button* b : world.FindObjectsOfType<Button>(true)) {
            // The search covers the whole world, so buttons that do not hang under this panel's
            // root are skipped.
            if (b->gameObject()->transform()->root() != panel->transform()) continue;
            ++buttons;
            // The comparison adds 0 or 1. A button marked firstSelected inside a hidden branch
            // adds nothing, because selection could not start on it.
            first += b->firstSelected && b->gameObject()->activeInHierarchy();
            // An empty list would let the loop below pass without checking anything.
            ASSERT_FALSE(b->onClick.calls.empty()) << b->gameObject()->name;
            for (const EventCall& call : b->onClick.calls)
                EXPECT_TRUE(HasOperation(call)) << b->gameObject()->name << " " << call.operation;
        }
        EXPECT_GT(buttons, 0);
        EXPECT_EQ(first, 1);
        world.Destroy(panel);
        // The frame completes the removal before the next panel is built.
        world.Frame(1.0 / 60);
    }
    // The static pointer would otherwise outlive the local world that owns the controller and
    // dangle for later tests.
    ToolsManager::gameplayController = nullptr;
}

} // namespace
} // namespace vq
