#pragma once
// The back key of the menu panels, and whether a panel is the one on top, so that one press of
// the back key closes one panel only.

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"

#include <cstdint>

namespace vq::menu {

/// Escape, or the gamepad's east button, went down this frame.
inline bool BackPressed() {
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(Input::GamepadButton::East);
}

/// Whether `panel` is the panel opened last of those the shell lists as open and shown: boxes,
/// dialogs and the store open later and register after it.
inline bool OnTop(const GameObject* panel) {
    const GameManager* shell = ToolsManager::GameManager();
    if (!shell) return true;
    for (auto it = shell->activeUiObjects.rbegin(); it != shell->activeUiObjects.rend(); ++it)
        if (const GameObject* open = it->Get(); open && open->activeInHierarchy()) return open == panel;
    return false;
}

/// The back key is for `panel` this frame: it went down, the panel is on top, and the panel was
/// not shown this very frame (the press that showed it was meant for the panel under it).
inline bool BackPressedFor(const Component& panel, uint64_t shownFrame) {
    return panel.world().time.frameCount != shownFrame && BackPressed() && OnTop(panel.gameObject());
}

} // namespace vq::menu
