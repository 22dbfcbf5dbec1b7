/*
 * Runs one level button: its look is set from outside by the level selection, and its press leads
 * to the level's detail card. A press passes the lock, the check for an open card and the check of
 * the list's mode before anything is stored. It then tells the surrounding level selection which
 * button was pressed, creates the card and gives it a handle to this button, from which the card
 * reads its texts. The lock overlay's active state is the only record of whether the button is
 * locked.
 */
#include "game/menus/LevelButtonListner.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/LevelSelectionListner.h"
#include "game/menus/MODE2.h"
#include "game/ui/PanelCalls.h"

#include <glm/vec4.hpp>

#include <string>

namespace vq {

namespace {

// An earned star is gold and an unearned one a dull grey-blue, both fully opaque.
constexpr glm::vec4 starLit{1.0f, 0.8f, 0.2f, 1};
constexpr glm::vec4 starEmpty{0.3f, 0.33f, 0.4f, 1};

} // namespace

// A button without an overlay object counts as unlocked. The overlay's own flag is read, so the
// answer holds even while the whole panel is hidden.
bool LevelButtonListner::Locked() const {
    const GameObject* lock = lockObj.Get();
    return lock && lock->activeSelf();
}

void LevelButtonListner::OnPress_LevelButton(GameObject* _buttonTransform) {
    // The lock overlay takes the pointer and the keyboard while a level is locked; a press that
    // still arrives here must not open a card whose Race would start a locked level.
    if (Locked()) {
        OnPress_LevelLockButton(_buttonTransform);
        return;
    }
    // One card at a time: a second press before the card is up does not stack another.
    if (!world().FindObjectsOfType<LevelDetailHandler>().empty()) return;
    // A level of another mode's list plays in that mode, not as the same number of the mode
    // chosen before; the STUNT list waits for its mode to open.
    if (AllData* data = panel::Data()) {
        // The list a button belongs to is told by the marker on the button: 1 when MODE2 marks it,
        // otherwise 0.
        const int listMode = MODE2::Marks(gameObject()) ? 1 : 0;
        if (data->lastSelectedGameMode != listMode) {
            // Refused before the mode is changed, so a press on a closed mode leaves the stored
            // choice as it was.
            if (listMode == 1 && !data->mode2Unlocked) {
                OnPress_LevelLockButton(_buttonTransform);
                return;
            }
            // Must be set before the level selection is told below, because it stores the level
            // under whichever mode is current at that moment.
            data->lastSelectedGameMode = listMode;
        }
    }
    panel::PlayOnce(&SoundManager::Menu_Option);
    // The level selection finds the level by comparing this object with its list's children, so a
    // press that passes no object stands for the button itself.
    GameObject* pressed = _buttonTransform ? _buttonTransform : gameObject();
    if (auto* list = gameObject()->GetComponentInParent<LevelSelectionListner>()) list->OnPress_LevelButton(pressed);
    else Debug::LogWarning("level button \"" + gameObject()->name + "\" is not inside a level selection");

    AssetCatalogue* assets = world().assets();
    const std::string path = std::string(Constants::folderPath_UI) + std::string(Constants::uiName_LevelDetail);
    // By now the mode and level are already stored; when the card cannot be made, the choice stays
    // and only the card is missing.
    GameObject* card = assets ? assets->Instantiate(path, world()) : nullptr;
    if (!card) {
        Debug::LogError("panel \"" + path + "\" could not be created");
        return;
    }
    // The card reads this handle in a short delayed step after it is shown, so it has to be set
    // here, straight after creation.
    if (auto* detail = card->GetComponent<LevelDetailHandler>()) detail->buttonListner = this;
    else Debug::LogError("panel \"" + path + "\" has no LevelDetailHandler");
}

void LevelButtonListner::OnPress_LevelLockButton(GameObject*) {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager())
        shell->Instantiate_ModeLockedMessage("Level is locked.", "LOCKED");
}

// Overwrites the status text each time, so a text from Set_LevleStatusTxt has to be set after this
// call. Show_EarnedStars also relies on the overlay state set here.
void LevelButtonListner::Lock_Status(bool _val) {
    if (GameObject* lock = lockObj.Get()) lock->SetActive(_val);
    if (Text* status = levelStatusTxt.Get()) status->text = _val ? "LOCKED" : "LEVEL";
    // The level's own press is off while locked: the keyboard then lands on the lock overlay.
    if (Button* own = gameObject()->GetComponent<Button>()) own->interactable = !_val;
}

// The detail card calls this with its own star holder. It only switches stars on: with 2 stars the
// first two children are shown and a third keeps the state it had.
void LevelButtonListner::Stars_Status(bool _val, int _enabledStars, GameObject* start_P) {
    if (!start_P) return;
    start_P->SetActive(true);
    if (!_val) return;
    Transform* holder = start_P->transform();
    for (int i = 0; i < holder->childCount() && i < _enabledStars; ++i)
        holder->GetChild(i)->gameObject()->SetActive(true);
}

// Call after Lock_Status, since the holder's visibility follows the lock. Unlike Stars_Status it
// shows every star and tells them apart by colour: with 2 earned, children 0 and 1 are lit and the
// rest are empty.
void LevelButtonListner::Show_EarnedStars(int earned) {
    GameObject* holder = starsParent.Get();
    if (!holder) return;
    holder->SetActive(!Locked());
    Transform* t = holder->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* star = t->GetChild(i)->gameObject();
        star->SetActive(true);
        if (Image* image = star->GetComponent<Image>()) image->color = i < earned ? starLit : starEmpty;
    }
}

void LevelButtonListner::Set_LevleNameTxt(const std::string& _val) {
    if (Text* name = nameTxt.Get()) name->text = _val;
}

void LevelButtonListner::Set_LevleStatusTxt(const std::string& _val) {
    if (Text* status = levelStatusTxt.Get()) status->text = _val;
}

void LevelButtonListner::WatchVideoUnlock_Status(bool _val) {
    if (GameObject* video = watchVideoUnlockBtn.Get()) video->SetActive(_val);
}

// The fields are bound together with the setters, under the same spellings as the members.
void LevelButtonListner::Bind(Binder<LevelButtonListner>& b) {
    b.Field("watchVideoUnlockBtn", &LevelButtonListner::watchVideoUnlockBtn);
    b.Field("lockObj", &LevelButtonListner::lockObj);
    b.Field("starsParent", &LevelButtonListner::starsParent);
    b.Field("Outline", &LevelButtonListner::Outline);
    b.Field("levelStatusTxt", &LevelButtonListner::levelStatusTxt);
    b.Field("nameTxt", &LevelButtonListner::nameTxt);
    b.Field("level", &LevelButtonListner::level);
    b.Op("OnPress_LevelButton", &LevelButtonListner::OnPress_LevelButton);
    b.Op("OnPress_LevelLockButton", &LevelButtonListner::OnPress_LevelLockButton);
    b.Op("Lock_Status", &LevelButtonListner::Lock_Status);
    b.Op("Show_EarnedStars", &LevelButtonListner::Show_EarnedStars);
    b.Op("Set_LevleNameTxt", &LevelButtonListner::Set_LevleNameTxt);
    b.Op("Set_LevleStatusTxt", &LevelButtonListner::Set_LevleStatusTxt);
    b.Op("WatchVideoUnlock_Status", &LevelButtonListner::WatchVideoUnlock_Status);
}

} // namespace vq
