#include "game/menus/LanguageSelection_Listener.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

namespace vq {

namespace {

/// The shell's open panel on top (the last shown), or nullptr.
GameObject* TopOpenPanel() {
    const GameManager* shell = ToolsManager::GameManager();
    if (!shell) return nullptr;
    for (auto it = shell->activeUiObjects.rbegin(); it != shell->activeUiObjects.rend(); ++it)
        if (GameObject* open = it->Get(); open && open->activeInHierarchy()) return open;
    return nullptr;
}

} // namespace

void LanguageSelection_Listener::OnEnable() {
    shownFrame = world().time.frameCount;
    openedOver = TopOpenPanel();
}

void LanguageSelection_Listener::Update() {
    // Not one of the shell's open panels, it is on top while no open panel was shown after it.
    if (world().time.frameCount == shownFrame || !menu::BackPressed() || TopOpenPanel() != openedOver.Get()) return;
    OnPress_Back();
}

void LanguageSelection_Listener::OnPress_Back() {
    if (closed) return;
    closed = true;
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    world().Destroy(gameObject());
}

void LanguageSelection_Listener::Bind(Binder<LanguageSelection_Listener>& b) {
    b.Op("OnPress_Back", &LanguageSelection_Listener::OnPress_Back);
}

} // namespace vq
