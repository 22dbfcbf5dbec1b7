#pragma once
// What the panels that interrupt a run (revive, out of time) share beside game/ui/PanelCalls.h.

#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"

namespace vq {

/// The gameplay controller of the run on screen, or nullptr.
inline GameplayController* Controller() { return ToolsManager::gameplayController.Get(); }

} // namespace vq
