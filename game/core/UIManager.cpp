/*
 * Steps the menu through uiList: ShowUI does the switching, while the next, previous and garage
 * moves work out an index and hand it over. Awake first brings the screen down to one panel,
 * because ShowUI hides only the panel recorded in curUIObj. DirectShowShop sets the shop flag and
 * the return index together, and both change where the garage's Back leads. Running past the last
 * panel asks the GameManager for the game scene and destroys this object.
 */
#include "game/core/UIManager.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/AllData.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"

#include <algorithm>

namespace vq {

void UIManager::Awake() {
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlayMusic_Menu();
    curUiIndex = 0;
    GameManager* shell = ToolsManager::GameManager();
    const bool returningToGarage = shell && shell->directShowVehicleSelectionOnMenu;
    // One panel at a time: whatever the content left switched on besides the first goes off.
    for (size_t i = 1; i < uiList.size(); ++i)
        if (GameObject* panel = uiList[i].Get(); panel && panel != uiList[0].Get()) panel->SetActive(false);
    ShowUI(0);
    if (returningToGarage) {
        directShowingShop = false;
        // Cleared so that the request serves one menu load only.
        shell->directShowVehicleSelectionOnMenu = false;
    }
}

void UIManager::ShowUI(int _index) {
    // A bad index leaves the panels and curUiIndex as they were. With an empty list even index 0
    // ends here.
    if (_index < 0 || _index >= static_cast<int>(uiList.size())) {
        Debug::LogWarning("the menu has no panel " + std::to_string(_index) + " (it has " +
                          std::to_string(uiList.size()) + ")");
        return;
    }
    GameObject* next = uiList[static_cast<size_t>(_index)].Get();
    if (next) next->SetActive(true);
    // Showing the panel that is already up keeps it up, rather than leaving a blank screen.
    if (GameObject* shown = curUIObj.Get(); shown && shown != next) shown->SetActive(false);
    curUiIndex = _index;
    curUIObj = next;
}

void UIManager::ShowNextUI() {
    if (finished) return;
    ++curUiIndex;
    // With three panels, a press at index 2 makes it 3, which fails this test and falls through to
    // the load.
    if (curUiIndex < static_cast<int>(uiList.size())) {
        ShowUI(curUiIndex);
        return;
    }
    // The sequence is done: the game scene, behind the loading panel.
    finished = true;
    if (GameManager* shell = ToolsManager::GameManager()) {
        const DataBase* db = ToolsManager::DB();
        // Scene index 2 is the fallback when there is no save record to ask.
        const int scene = db ? db->allData.Get_LastSelectedGameModeSceneIndex() : 2;
        shell->Load_GameScene(true, scene, 3);
    }
    world().Destroy(gameObject());
}

void UIManager::ShowPrevUI() {
    // At index 0 this gives -1, so ShowUI is skipped and the index is put back to 0.
    --curUiIndex;
    if (curUiIndex >= 0) ShowUI(curUiIndex);
    else curUiIndex = 0;
}

void UIManager::ShowPrevUIFromGarage() {
    // Browsed as a shop, the garage goes back to where the shop was opened (the mode selection),
    // not to the level selection before it in the sequence.
    if (directShowingShop) {
        directShowingShop = false;
        ShowUI(shopOpenedFrom);
        return;
    }
    // Unlike ShowPrevUI, this calls ShowUI even at index 0, where it asks again for the panel
    // already up.
    curUiIndex = std::max(0, curUiIndex - 1);
    ShowUI(curUiIndex);
}

// Switches no panel itself. Call it before moving to the garage: curUiIndex is saved as the place
// Back returns to, and taken later it would be the garage's own index.
void UIManager::DirectShowShop() {
    directShowingShop = true;
    shopOpenedFrom = curUiIndex;
}

void UIManager::DirectShowMain() {
    directShowingShop = false;
    ShowUI(0);
}

// Shows nothing: it only ends the browse-only state, so the garage's Back steps through the
// sequence again.
void UIManager::DirectShowShopAfterLevelComplete() { directShowingShop = false; }

void UIManager::Onclick(const std::string& sound) {
    SoundManager* sm = ToolsManager::SoundManager();
    if (!sm) return;
    if (ClipPtr* clip = sm->ClipMember(sound)) sm->PlaySound(*clip);
    else Debug::LogWarning("the sound manager has no clip \"" + sound + "\"");
}

UIManager* UIManager::Enclosing(const GameObject* object) {
    // A null object gives nullptr silently; the warning is kept for an object that exists but has
    // no switcher above it.
    UIManager* m = object ? object->GetComponentInParent<UIManager>() : nullptr;
    if (!m && object) Debug::LogWarning("\"" + object->name + "\" is not inside the menu's panel switcher");
    return m;
}

void UIManager::Bind(Binder<UIManager>& b) {
    b.Field("uiList", &UIManager::uiList);
    b.Op("ShowUI", &UIManager::ShowUI);
    b.Op("ShowNextUI", &UIManager::ShowNextUI);
    b.Op("ShowPrevUI", &UIManager::ShowPrevUI);
    b.Op("ShowPrevUIFromGarage", &UIManager::ShowPrevUIFromGarage);
    b.Op("DirectShowShop", &UIManager::DirectShowShop);
    b.Op("DirectShowMain", &UIManager::DirectShowMain);
    b.Op("DirectShowShopAfterLevelComplete", &UIManager::DirectShowShopAfterLevelComplete);
    b.Op("Onclick", &UIManager::Onclick);
}

} // namespace vq
