/*
 * Runs the small boxes laid over the game: message, rate prompt, thank-you note and vehicle
 * notice. All but the note list themselves as open panels while enabled, and their buttons click
 * and then destroy the box. The rate prompt is the one with a sequence: a value is stored first,
 * the Rate button acts on it, and both of its buttons end in Close, which opens the level-complete
 * panel.
 */
#include "game/ui/MessagePanels.h"

#include "engine/platform/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "game/levelplay/StartAnimationHandler.h"
#include "game/ui/PanelCalls.h"

namespace vq {

// Message box.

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
    // Nothing after this line touches a member; the shop is opened through the shell from the
    // registry.
    world().Destroy(gameObject());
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

// Rate prompt.

void RateUsListner::OnEnable() { panel::AddActive(gameObject()); }
void RateUsListner::OnDisable() { panel::RemoveActive(gameObject()); }
// Only stores the choice; OnPress_Rate acts on it.
void RateUsListner::Rate_Value(int val) { _val = val; }

void RateUsListner::OnPress_Rate() {
    panel::Click();
    GameManager* shell = ToolsManager::GameManager();
    AllData* data = panel::Data();
    // A 4 or 5 closes the prompt at once. With 3 or less the flag is set and the link opened just
    // the same, but the prompt stays up for another 0.9 s.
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
    // Cleared by this button only; closing through a rating leaves the flag as it is.
    StartAnimationHandler::skipped = false;
    Close();
}

void RateUsListner::Close() {
    // Close leads to the level-complete panel, which pays the level: once only, even when the
    // player presses Close while a rating's delayed close is pending.
    if (closed) return;
    // Set before the next panel is created, so a call to Close made from there returns at once.
    closed = true;
    // Drops the delayed close that a low rating may have left waiting.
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

// Thank-you note.

void ThankYou::OnEnable() { StartCoroutine(CR_Stay()); }

Task ThankYou::CR_Stay() {
    co_await WaitSeconds(stayTime);
    // The wait is in game time, and the parent may have been destroyed during it, so the handle is
    // checked only now.
    if (GameObject* parent = rateUsParent.Get()) world().Destroy(parent);
}

void ThankYou::Bind(Binder<ThankYou>& b) {
    b.Field("stayTime", &ThankYou::stayTime);
    b.Field("rateUsParent", &ThankYou::rateUsParent);
}

// Vehicle received.

void UnlockMsgListner::OnEnable() { panel::AddActive(gameObject()); }
void UnlockMsgListner::OnDisable() { panel::RemoveActive(gameObject()); }

void UnlockMsgListner::EnableProduct(int _val) {
    // With three sprites, 0 to 2 are accepted; -1 or 3 leaves the present picture in place.
    if (_val < 0 || static_cast<size_t>(_val) >= productImg.size()) return;
    if (Image* i = img.Get()) i->sprite = productImg[static_cast<size_t>(_val)];
}

void UnlockMsgListner::OnPress_Okay() {
    panel::Click();
    world().Destroy(gameObject());
}

void UnlockMsgListner::Bind(Binder<UnlockMsgListner>& b) {
    b.Field("productImg", &UnlockMsgListner::productImg);
    b.Field("img", &UnlockMsgListner::img);
    b.Op("EnableProduct", &UnlockMsgListner::EnableProduct);
    b.Op("OnPress_Okay", &UnlockMsgListner::OnPress_Okay);
}

} // namespace vq
