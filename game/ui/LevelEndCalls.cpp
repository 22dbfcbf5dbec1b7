/*
 * Forwards level-end operations to the gameplay controller. The handle in ToolsManager is read
 * anew on every call, so a controller replaced between levels is picked up, and a call made while
 * there is none does nothing.
 */
#include "game/ui/LevelEndCalls.h"

#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"

namespace vq {

void LevelEndCalls::HUD_Status(bool on) {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->HUD_Status(on);
}

void LevelEndCalls::LevelCompleteHandling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelCompleteHandling();
}

void LevelEndCalls::LevelFailHandling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelFailHandling();
}

void LevelEndCalls::Bind(Binder<LevelEndCalls>& b) {
    b.Op("HUD_Status", &LevelEndCalls::HUD_Status);
    b.Op("LevelCompleteHandling", &LevelEndCalls::LevelCompleteHandling);
    b.Op("LevelFailHandling", &LevelEndCalls::LevelFailHandling);
}

} // namespace vq
