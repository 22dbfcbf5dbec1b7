#pragma once
// A panel's link to the menu's panel switcher: the panel's buttons bind these operations, and
// each calls the same operation on the switcher that holds the panel. Panels are prefabs of their
// own, so their buttons cannot name the switcher's object themselves.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class UIManager;

class MenuStep final : public Component {
public:
    void ShowUI(int _index);
    void ShowNextUI();
    void ShowPrevUI();
    void ShowPrevUIFromGarage();
    void DirectShowShop();
    void DirectShowMain();
    void Onclick(const std::string& sound);

    static void Bind(Binder<MenuStep>& b);

private:
    /// The enclosing switcher (a warning when the panel is not inside one).
    UIManager* Switcher();
};

} // namespace vq
