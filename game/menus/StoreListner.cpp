#include "game/menus/StoreListner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

namespace {
constexpr int freeCoins = 100;
}

void StoreListner::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
}

void StoreListner::OnDisable() { panel::RemoveActive(gameObject()); }

void StoreListner::Start() { UpdateTxts(); }

void StoreListner::Update() {
    UpdateTxts();
    // The frame it opened in: that frame's back key was meant for the panel under it.
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Close();
}

void StoreListner::UpdateTxts() {
    const AllData* data = panel::Data();
    if (!data) return;
    if (Text* t = coinsTxt.Get()) t->text = std::to_string(data->goldCoins);
    if (Text* t = stars.Get()) t->text = std::to_string(data->totalStar);
}

void StoreListner::OnPress_FreeCoins() {
    panel::PlayOnce(&SoundManager::Menu_Option);
    AdsManager* ads = panel::Ads();
    if (!ads || !ads->CanShowRewarded) {
        panel::Message("SORRY", "Ads not available yet", true);
        return;
    }
    // Paid before the break, whatever becomes of it: the quit's save keeps the coins even when
    // the player closes the game during the break.
    if (AllData* data = panel::Data()) data->GoldCoins(SaturatingAdd(data->GoldCoins(), freeCoins));
    ads->ShowRewardedVideoAd();
}

void StoreListner::CoinsReceiving_Message() {
    panel::Message("CONGRATULATIONS", "You have recieved 100 free coins", false);
}

void StoreListner::OnPress_Close() {
    if (closed) return;
    closed = true;
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    world().Destroy(gameObject());
}

void StoreListner::Bind(Binder<StoreListner>& b) {
    b.Field("coinsTxt", &StoreListner::coinsTxt);
    b.Field("stars", &StoreListner::stars);
    b.Op("UpdateTxts", &StoreListner::UpdateTxts);
    b.Op("OnPress_FreeCoins", &StoreListner::OnPress_FreeCoins);
    b.Op("CoinsReceiving_Message", &StoreListner::CoinsReceiving_Message);
    b.Op("OnPress_Close", &StoreListner::OnPress_Close);
}

} // namespace vq
