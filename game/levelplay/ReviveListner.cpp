#include "game/levelplay/ReviveListner.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levelplay/FailPanelCalls.h"
#include "game/levelplay/GameplayController.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

void ReviveListner::OnEnable() {
    // One revive per run, and only once there is a checkpoint to go back to.
    const GameplayController* gc = Controller();
    if (!gc || gc->isRevived || !gc->checkpoint) {
        OnPress_Close();
        return;
    }
    panel::AddActive(gameObject());
    if (Text* t = coinsTxt.Get()) t->text = std::to_string(0); // the price of a coin revive
}

void ReviveListner::Update() {
    if (closed) return;
    // By frames, not game time: the ring drains while the game is paused too.
    time -= ringEndSpeed;
    if (Image* ring = timeRing.Get()) ring->fillAmount = time / 100;
    if (time <= 0) OnPress_Close();
}

void ReviveListner::OnPress_Close() {
    if (closed) return;
    closed = true;
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_LevelFail();
    world().Destroy(gameObject());
}

void ReviveListner::OnPress_UseCoins() {
    if (closed) return;
    AllData* data = panel::Data();
    if (!data || data->GoldCoins() < 0) return;
    // A coin revive costs nothing: the balance is written back as it is, which refreshes the labels.
    data->GoldCoins(data->GoldCoins());
    closed = true;
    if (GameplayController* gc = Controller()) gc->RevivePlayer();
    world().Destroy(gameObject());
}

void ReviveListner::OnPress_Revive() {
    if (closed) return;
    closed = true;
    world().Destroy(gameObject());
}

void ReviveListner::OnDisable() { panel::RemoveActive(gameObject()); }

void ReviveListner::Bind(Binder<ReviveListner>& b) {
    b.Field("timeRing", &ReviveListner::timeRing);
    b.Field("videoBtn", &ReviveListner::videoBtn);
    b.Field("coinsTxt", &ReviveListner::coinsTxt);
    b.Field("ringEndSpeed", &ReviveListner::ringEndSpeed);
    b.Field("time", &ReviveListner::time);
    b.Op("OnPress_Revive", &ReviveListner::OnPress_Revive);
    b.Op("OnPress_UseCoins", &ReviveListner::OnPress_UseCoins);
    b.Op("OnPress_Close", &ReviveListner::OnPress_Close);
}

} // namespace vq
