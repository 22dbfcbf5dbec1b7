#include "game/menus/LanguageSelection_Listener.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void LanguageSelection_Listener::OnEnable() {
    shownFrame = world().time.frameCount;
    // It joins the open panels like every other dialog, so that the back key closes it and not
    // the panel under it (the main menu would open its quit dialog).
    panel::AddActive(gameObject());
}

void LanguageSelection_Listener::OnDisable() { panel::RemoveActive(gameObject()); }

void LanguageSelection_Listener::Update() {
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Back();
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
