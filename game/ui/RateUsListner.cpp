/*
 * Takes the player from a star rating or a dismissal to the level-complete panel. Both buttons end
 * in Close, which a low rating reaches through a timer, and `closed` lets only the first arrival
 * through.
 */
#include "game/ui/RateUsListner.h"

#include "engine/platform/Application.h"
#include "engine/scene/World.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void RateUsListner::OnEnable() { panel::AddActive(gameObject()); }
void RateUsListner::OnDisable() { panel::RemoveActive(gameObject()); }
void RateUsListner::Rate_Value(int val) { _val = val; }

void RateUsListner::OnPress_Rate() {
    panel::Click();
    GameManager* shell = ToolsManager::GameManager();
    AllData* data = panel::Data();
    // With `_val` 4 the prompt closes in this same call; with 3, or 0 when no star was chosen, it
    // stays for 0.9 s. Both branches set `appRated` and open the link.
    if (_val > 3) {
        if (data) data->appRated = true;
        if (shell) Application::OpenURL(shell->Get_RateUsLink());
        Close();
        return;
    }
    Invoke("Close", 0.9);
    if (data) data->appRated = true;
    if (shell) Application::OpenURL(shell->Get_RateUsLink());
}

void RateUsListner::OnPress_Close() {
    panel::Click();
    StartAnimationHandler::skipped = false;
    Close();
}

void RateUsListner::Close() {
    // Close leads to the level-complete panel, which pays the level: once only, even when the
    // player presses Close while a rating's delayed close is pending.
    if (closed) return;
    closed = true;
    // Drops the delayed call that a low rating may have left pending.
    CancelInvoke("Close");
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_LevelComplete();
    world().Destroy(gameObject());
}

void RateUsListner::Bind(Binder<RateUsListner>& b) {
    b.Field("_val", &RateUsListner::_val);
    b.Op("Rate_Value", &RateUsListner::Rate_Value);
    b.Op("OnPress_Rate", &RateUsListner::OnPress_Rate);
    b.Op("OnPress_Close", &RateUsListner::OnPress_Close);
    b.Op("Close", &RateUsListner::Close);
}

} // namespace vq
