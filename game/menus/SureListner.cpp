/*
 * Asks for confirmation with two answers that share one closed flag, so the first press decides
 * and later ones do nothing.
 */
#include "game/menus/SureListner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void SureListner::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
}

void SureListner::OnDisable() { panel::RemoveActive(gameObject()); }

void SureListner::Update() {
    // The opening frame is passed along so that its back key does not answer No.
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_No();
}

void SureListner::OnPress_Yes() {
    // One privacy question, however often Yes is pressed before the dialog has gone.
    if (closed) return;
    closed = true;
    // Without a game manager no question opens, but the dialog still closes.
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_PrivacyPolicy();
    world().Destroy(gameObject());
}

void SureListner::OnPress_No() {
    if (closed) return;
    closed = true;
    world().Destroy(gameObject());
}

void SureListner::Bind(Binder<SureListner>& b) {
    b.Op("OnPress_Yes", &SureListner::OnPress_Yes);
    b.Op("OnPress_No", &SureListner::OnPress_No);
}

} // namespace vq
