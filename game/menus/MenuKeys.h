#pragma once
// The back key of the menu panels, and whether a panel is the one on top, so that one press of
// the back key closes one panel only.

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"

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

} // namespace vq::menu
