/*
 * Passes a panel's button operations on to the switcher that encloses the panel. The switcher is
 * looked up again on each call and no pointer is kept, so nothing here can go stale; when there is
 * none, the operation does nothing.
 */
#include "game/core/MenuStep.h"

#include "engine/scene/GameObject.h"
#include "game/core/UIManager.h"

namespace vq {

UIManager* MenuStep::Switcher() { return UIManager::Enclosing(gameObject()); }

void MenuStep::ShowUI(int _index) {
    if (UIManager* m = Switcher()) m->ShowUI(_index);
}
void MenuStep::ShowNextUI() {
    if (UIManager* m = Switcher()) m->ShowNextUI();
}
void MenuStep::ShowPrevUI() {
    if (UIManager* m = Switcher()) m->ShowPrevUI();
}
void MenuStep::ShowPrevUIFromGarage() {
    if (UIManager* m = Switcher()) m->ShowPrevUIFromGarage();
}
void MenuStep::DirectShowShop() {
    if (UIManager* m = Switcher()) m->DirectShowShop();
}
void MenuStep::DirectShowMain() {
    if (UIManager* m = Switcher()) m->DirectShowMain();
}
void MenuStep::Onclick(const std::string& sound) {
    if (UIManager* m = Switcher()) m->Onclick(sound);
}

// Buttons reach the operations through these strings, so a renamed method must keep its string or
// the content changes too.
void MenuStep::Bind(Binder<MenuStep>& b) {
    b.Op("ShowUI", &MenuStep::ShowUI);
    b.Op("ShowNextUI", &MenuStep::ShowNextUI);
    b.Op("ShowPrevUI", &MenuStep::ShowPrevUI);
    b.Op("ShowPrevUIFromGarage", &MenuStep::ShowPrevUIFromGarage);
    b.Op("DirectShowShop", &MenuStep::DirectShowShop);
    b.Op("DirectShowMain", &MenuStep::DirectShowMain);
    b.Op("Onclick", &MenuStep::Onclick);
}

} // namespace vq
