/*
 * Holds the game still while the player decides what to do about an expired timer. Enabling the
 * panel stops time and hides the HUD; disabling it starts time again. Buying seconds takes the
 * coins, sets the HUD's time and revives the player before the panel is destroyed.
 */
#include "game/levelplay/OutOfTimeListner.h"

#include "engine/scene/World.h"
#include "game/core/Saturating.h"
#include "game/levelplay/FailPanelCalls.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void OutOfTimeListner::OnEnable() {
    world().time.timeScale = 0;
    panel::AddActive(gameObject());
    if (GameplayController* gc = Controller()) gc->HUD_Status(false);
    if (GameObject* b = videoBtn.Get()) b->SetActive(true);
}

// Leaves the HUD hidden: the buttons that continue the run show it themselves before they destroy
// the panel.
void OutOfTimeListner::OnDisable() {
    panel::RemoveActive(gameObject());
    world().time.timeScale = 1;
}

void OutOfTimeListner::OnPress_Home() {
    panel::Click();
    panel::LoadMenu();
}

void OutOfTimeListner::OnPress_Restart() {
    panel::Click();
    // The panel stays up until the scene changes; the reload's delay runs in game time, which
    // must be moving again for the reload to happen at all.
    world().time.timeScale = 1;
    panel::ReloadGame();
}

void OutOfTimeListner::OnPress_WatchVideoReward() {
    panel::Click();
    if (GameplayController* gc = Controller()) gc->HUD_Status(true);
    world().Destroy(gameObject());
}

void OutOfTimeListner::OnPress_CoinsReward() {
    AllData* data = panel::Data();
    if (!data) return;
    // The price itself is enough: 100 coins pass, 99 bring up the message and the panel stays open
    // with nothing spent.
    if (data->GoldCoins() < extraSecondsPrice) {
        panel::Message("Insufficient coins.", "Message", false);
        return;
    }
    panel::Click();
    GameplayController* gc = Controller();
    if (gc) gc->HUD_Status(true);
    // Cannot go below zero after the check above; for example, 130 coins become 30.
    data->GoldCoins(SaturatingAdd(data->GoldCoins(), -extraSecondsPrice));
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->SetTime(extraSeconds);
    // Comes after the new time is set, so the player does not return to a run whose clock has
    // still run out.
    if (gc) gc->RevivePlayer();
    world().Destroy(gameObject());
}

void OutOfTimeListner::Bind(Binder<OutOfTimeListner>& b) {
    b.Field("videoBtn", &OutOfTimeListner::videoBtn);
    b.Op("OnPress_Home", &OutOfTimeListner::OnPress_Home);
    b.Op("OnPress_Restart", &OutOfTimeListner::OnPress_Restart);
    b.Op("OnPress_WatchVideoReward", &OutOfTimeListner::OnPress_WatchVideoReward);
    b.Op("OnPress_CoinsReward", &OutOfTimeListner::OnPress_CoinsReward);
}

} // namespace vq
