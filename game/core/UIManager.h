#pragma once
// The menu scene's panel switcher: a fixed sequence of full-screen panels, one shown at a time,
// stepped forwards and back; stepping past the last panel starts the game scene. It also carries
// the garage's browse-only flag, set when the garage is opened as a shop.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace vq {

class UIManager final : public Component {
public:
    std::vector<Handle<GameObject>> uiList; // content: the sequence, index 0 first
    int curUiIndex = 0;
    Handle<GameObject> curUIObj;
    bool directShowingShop = false;
    int shopOpenedFrom = 0; // the panel the shop was opened from, where its Back returns

    bool DirectShowingShop() const { return directShowingShop; }
    void DirectShowingShop(bool value) { directShowingShop = value; }

    void Awake() override;

    /// Shows panel `_index` and hides the one shown before. The panel already shown stays shown.
    void ShowUI(int _index);
    /// The next panel; past the last, the game scene behind the loading panel after 3 s (once:
    /// a second press while it is on its way starts no second load).
    void ShowNextUI();
    /// The previous panel; at the first one nothing changes.
    void ShowPrevUI();
    /// The garage's Back: to where the shop was opened while it is browsed as a shop, otherwise
    /// one panel back (never below the first).
    void ShowPrevUIFromGarage();
    void DirectShowShop();
    void DirectShowMain();
    void DirectShowShopAfterLevelComplete();
    /// Plays a button's own click sound.
    void Onclick(const std::string& sound);

    /// The switcher that holds `object` (itself or an ancestor); nullptr, and a warning, when none does.
    static UIManager* Enclosing(const GameObject* object);

    static void Bind(Binder<UIManager>& b);

private:
    bool finished = false; // the sequence is done and the game scene is on its way
};

} // namespace vq
