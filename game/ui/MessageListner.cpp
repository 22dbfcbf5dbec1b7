#include "game/ui/MessageListner.h"

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/menus/StoreListner.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void MessageListner::OnEnable() { panel::AddActive(gameObject()); }
void MessageListner::OnDisable() { panel::RemoveActive(gameObject()); }

void MessageListner::UpdateTxt(const std::string& _str, const std::string& str) {
    if (Text* t = messageTxt.Get()) t->text = _str;
    if (Text* t = HeaderTxt.Get()) t->text = str;
}

void MessageListner::OnPress_Okay() {
    panel::Click();
    world().Destroy(gameObject());
}

void MessageListner::OnPress_BuyCoins() {
    panel::Click();
    world().Destroy(gameObject());
    // A box shown over the store (its free coins without a break, say) closes onto that store
    // rather than opening a second one over it.
    for (const StoreListner* store : world().FindObjectsOfType<StoreListner>())
        if (!store->gameObject()->IsDestroyed()) return;
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Shop();
}

void MessageListner::Bind(Binder<MessageListner>& b) {
    b.Field("messageTxt", &MessageListner::messageTxt);
    b.Field("HeaderTxt", &MessageListner::HeaderTxt);
    b.Field("timer", &MessageListner::timer);
    b.Op("UpdateTxt", &MessageListner::UpdateTxt);
    b.Op("OnPress_Okay", &MessageListner::OnPress_Okay);
    b.Op("OnPress_BuyCoins", &MessageListner::OnPress_BuyCoins);
}

} // namespace vq
