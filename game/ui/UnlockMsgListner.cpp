/*
 * A message box that is on the active panel list while enabled, shows the picture for a given
 * index and destroys itself on Okay.
 */
#include "game/ui/UnlockMsgListner.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void UnlockMsgListner::OnEnable() { panel::AddActive(gameObject()); }
void UnlockMsgListner::OnDisable() { panel::RemoveActive(gameObject()); }

void UnlockMsgListner::EnableProduct(int _val) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // pictures 0 to 2 pass; other values leave the image as it was.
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
