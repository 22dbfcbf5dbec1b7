/*
 * Fills the level lists from the saved data and keeps track of the chosen level and the open
 * section. Each time the panel is shown it joins the open panels, opens the current mode's section
 * and redraws buttons, coins and star totals. A level button reports its press here, which stores
 * the level's position in its list; the button itself opens the card. Sections fold through
 * ModePress, which also decides when the container is fitted to its content. List 0 belongs to the
 * first mode and list 1 to the second, in the panel as in the data.
 */
#include "game/menus/LevelSelectionListner.h"

#include "game/menus/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/menus/LevelButtonListner.h"
#include "game/menus/LevelDetailHandler.h"
#include "game/menus/MODE2.h"
#include "game/ui/PanelCalls.h"

#include <glm/vec4.hpp>

#include <string>

namespace vq {

namespace {} // namespace

void LevelSelectionListner::OnEnable() {
    // Kept so that Update ignores a back key still pressed from the panel before.
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    // The section of the mode just chosen is the one open; a fit cut short by hiding the panel
    // is finished now.
    const AllData* data = panel::Data();
    // Without data the first section opens. A mode with no section of its own leaves the sections
    // as they were.
    const int mode = data ? data->lastSelectedGameMode : 0;
    if (mode >= 0 && mode < static_cast<int>(mode_Panels.size())) SetPanel(mode);
    SetFitter(true);
    InitLevelButtonsState();
    UpdateTxts();
    StarTotals();
}

// Pairs with the registration in OnEnable, so a hidden panel does not go on counting as an open
// one.
void LevelSelectionListner::OnDisable() { panel::RemoveActive(gameObject()); }

bool LevelSelectionListner::OnTop() const {
    // The level card is no registered panel: it lies on top while it exists.
    return world().FindObjectsOfType<LevelDetailHandler>().empty() && menu::OnTop(gameObject());
}

void LevelSelectionListner::Update() {
    if (world().time.frameCount == shownFrame) return;
    if (!menu::BackPressed() || !OnTop()) return;
    // Goes through the button rather than OnPress_Back, so whatever is attached to the button runs
    // as for a pointer press, and a hidden or disabled button blocks the key too.
    if (Button* button = backButton.Get(); button && button->isActiveAndEnabled()) button->Click();
}

// One pass over all lists, not just the open one, so a section is already up to date when it
// unfolds. Without data the buttons keep their present look.
void LevelSelectionListner::InitLevelButtonsState() {
    const AllData* data = panel::Data();
    if (!data) return;
    if (Text* label = totalStarText.Get()) label->text = std::to_string(data->totalStar);
    const int selected = data->Get_Last_SelectedLevelOfCurrentGameMode();
    Button* focus = nullptr;
    for (size_t m = 0; m < content.size(); ++m) {
        GameObject* list = content[m].Get();
        if (!list) continue;
        // Starts afresh for each list, so every list can show one video badge of its own, on its
        // first locked level.
        bool videoPlaced = false;
        Transform* t = list->transform();
        // The last child of every list is not a level (the list's closing tile).
        for (int i = 0; i < t->childCount() - 1; ++i) {
            // Children that are not level buttons are skipped but still use up a position, and
            // position is what identifies a level: child 3 is level index 3 and shows the number
            // 4.
            auto* button = t->GetChild(i)->gameObject()->GetComponent<LevelButtonListner>();
            if (!button) continue;
            const bool unlocked = data->Get_LevelUnlockStatusOfCurrentGameMode(static_cast<int>(m), i);
            button->Set_LevleNameTxt(std::to_string(i + 1));
            button->level = i;
            // Has to come before Show_EarnedStars further down, which hides the stars according to
            // the lock set here.
            button->Lock_Status(!unlocked);
            // With levels 0 to 4 open, level 5 gets the badge; level 6 is locked too but finds
            // videoPlaced already true.
            const bool video = !unlocked && !videoPlaced;
            button->WatchVideoUnlock_Status(video);
            videoPlaced = videoPlaced || video;
            if (Text* name = button->nameTxt.Get())
                name->color = i == selected ? glm::vec4(0, 0, 0, 1) : glm::vec4(1, 1, 1, 1);
            if (GameObject* outline = button->Outline.Get()) outline->SetActive(i == selected);
            // The mark goes by position alone, while the focus also asks for the current mode's
            // list and an unlocked level, so at most one button is picked. If none fits, focus
            // stays null.
            if (static_cast<int>(m) == data->lastSelectedGameMode && i == selected && unlocked)
                focus = button->gameObject()->GetComponent<Button>();

            // Each open level shows the stars earned on it; one not yet completed, empty ones.
            int earned = 0;
            // Only the first two lists have saved stars; in any further list the count stays 0.
            if (m < 2) {
                const auto& completed = m == 0 ? data->completedLevels_Mode1 : data->completedLevels_Mode2;
                const auto& stars = m == 0 ? data->levelsStars_Mode1 : data->levelsStars_Mode2;
                const auto at = static_cast<size_t>(i);
                // The completion and star lists are checked separately because their lengths need
                // not agree; a level missing from either shows 0 stars.
                if (at < completed.size() && completed[at] && at < stars.size()) earned = stars[at];
            }
            button->Show_EarnedStars(earned);
        }
    }
    // Called once after all lists are done, since it also clears the flag on every other button.
    FocusOn(focus);
}

void LevelSelectionListner::FocusOn(Button* chosen) {
    // The keyboard and gamepad selection lands on the chosen level whenever the list appears.
    for (const auto& list : content)
        if (GameObject* parent = list.Get())
            for (int i = 0; i < parent->transform()->childCount(); ++i)
                if (auto* b = parent->transform()->GetChild(i)->gameObject()->GetComponent<Button>())
                    b->selectWhenShown = b == chosen;
}

// Counts stars per mode from the unlocked levels, apart from the overall total that
// InitLevelButtonsState shows. The figures after the slash are fixed text and do not follow the
// number of buttons.
void LevelSelectionListner::StarTotals() {
    const AllData* data = panel::Data();
    if (!data) return;
    mode1star = panel::UnlockedStars(data->unlockedLevels_Mode1, data->levelsStars_Mode1);
    mode2star = panel::UnlockedStars(data->unlockedLevels_Mode2, data->levelsStars_Mode2);
    if (Text* label = Mode1Stars.Get()) label->text = std::to_string(mode1star) + "/60";
    if (Text* label = Mode2Stars.Get()) label->text = std::to_string(mode2star) + "/30";
}

void LevelSelectionListner::UpdateTxts() {
    if (const AllData* data = panel::Data())
        if (Text* label = coinsTxt.Get()) label->text = std::to_string(data->goldCoins);
}

// Redraws buttons and coins only; the open section and the per-mode star counts stay as they are.
void LevelSelectionListner::RefreshView() {
    InitLevelButtonsState();
    UpdateTxts();
}

void LevelSelectionListner::OnPress_LevelButton(GameObject* _buttonObj) {
    // The same marker test the button uses to pick the mode, so the list searched here agrees with
    // the mode the button has just made current.
    const size_t list = MODE2::Marks(_buttonObj) ? 1 : 0;
    if (list < content.size())
        if (GameObject* parent = content[list].Get()) {
            // The position among the list's children is the level index to store, matching the
            // numbering in InitLevelButtonsState.
            Transform* t = parent->transform();
            for (int i = 0; i < t->childCount(); ++i)
                if (t->GetChild(i)->gameObject() == _buttonObj) {
                    // Stored only; the mark moves when the panel is next shown or refreshed.
                    if (AllData* data = panel::Data()) data->Set_LastSelectedLevelOfCurrentGameMode(i);
                    // The keys come back to this button when its card closes.
                    FocusOn(_buttonObj->GetComponent<Button>());
                    return;
                }
        }
    // Reached when the object is in neither place looked for: nothing is stored, and the buttons
    // are drawn again from the data.
    RefreshView();
}

// The bound names count modes from 1, the sections from 0.
void LevelSelectionListner::Mode_1_Press(GameObject* g) { ModePress(0, g); }
void LevelSelectionListner::Mode_2_Press(GameObject* g) { ModePress(1, g); }
void LevelSelectionListner::Mode_3_Press(GameObject* g) { ModePress(2, g); }

// The state of g decides the direction: inactive or null opens section n and closes the others,
// active folds section n away.
void LevelSelectionListner::ModePress(int n, GameObject* g) {
    panel::Click();
    if (n >= static_cast<int>(mode_Panels.size())) return;
    if (!g || !g->activeInHierarchy()) {
        SetPanel(n);
        // Replaces a fit still waiting from an earlier press, so quick presses lead to one fit,
        // counted from the last of them.
        if (fitTask) StopCoroutine(fitTask);
        fitTask = StartCoroutine(CR_FitAgain());
        return;
    }
    if (GameObject* body = mode_Panels[static_cast<size_t>(n)].Get()) body->SetActive(false);
    // A fit still waiting would switch the fitter on again after the fold and undo the layout
    // restored below.
    if (fitTask) StopCoroutine(fitTask);
    SetFitter(false);
    GameObject* container = cont.Get();
    RectTransform* home = rect.Get();
    RectTransform* target = container ? container->GetComponent<RectTransform>() : nullptr;
    // The fitter is already off here, so the copied anchors, position and size stay in force. If
    // either rectangle is missing, the container keeps its layout.
    if (home && target) {
        target->anchorMin = home->anchorMin;
        target->anchorMax = home->anchorMax;
        target->anchoredPosition = home->anchoredPosition;
        target->sizeDelta = home->sizeDelta;
    }
}

Task LevelSelectionListner::CR_FitAgain() {
    // Gives the newly opened section time to settle before the container is fitted; the length can
    // be set in the content.
    co_await WaitSeconds(fitterDelay);
    SetFitter(true);
}

void LevelSelectionListner::SetFitter(bool on) {
    if (GameObject* container = cont.Get())
        if (auto* fitter = container->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(on);
}

// Opens section n and closes all others. A number that matches no section, such as -1, closes them
// all.
void LevelSelectionListner::SetPanel(int n) {
    for (size_t i = 0; i < mode_Panels.size(); ++i)
        if (GameObject* body = mode_Panels[i].Get()) body->SetActive(static_cast<int>(i) == n);
}

// Gives only the click sound; nothing here closes the panel.
void LevelSelectionListner::OnPress_Back() { panel::Click(); }

void LevelSelectionListner::OnPress_Shop() {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Shop();
}

void LevelSelectionListner::UnlockNextLevel_WatchVideo() {}

// Makes the fields and the press handlers available by name; ModePress is not among them and is
// reached through the three numbered presses.
void LevelSelectionListner::Bind(Binder<LevelSelectionListner>& b) {
    b.Field("mode_Panels", &LevelSelectionListner::mode_Panels);
    b.Field("cont", &LevelSelectionListner::cont);
    b.Field("rect", &LevelSelectionListner::rect);
    b.Field("content", &LevelSelectionListner::content);
    b.Field("coinsTxt", &LevelSelectionListner::coinsTxt);
    b.Field("totalStarText", &LevelSelectionListner::totalStarText);
    b.Field("Mode1Stars", &LevelSelectionListner::Mode1Stars);
    b.Field("Mode2Stars", &LevelSelectionListner::Mode2Stars);
    b.Field("backButton", &LevelSelectionListner::backButton);
    b.Field("fitterDelay", &LevelSelectionListner::fitterDelay);
    b.Op("InitLevelButtonsState", &LevelSelectionListner::InitLevelButtonsState);
    b.Op("UpdateTxts", &LevelSelectionListner::UpdateTxts);
    b.Op("RefreshView", &LevelSelectionListner::RefreshView);
    b.Op("OnPress_LevelButton", &LevelSelectionListner::OnPress_LevelButton);
    b.Op("Mode_1_Press", &LevelSelectionListner::Mode_1_Press);
    b.Op("Mode_2_Press", &LevelSelectionListner::Mode_2_Press);
    b.Op("Mode_3_Press", &LevelSelectionListner::Mode_3_Press);
    b.Op("SetPanel", &LevelSelectionListner::SetPanel);
    b.Op("OnPress_Back", &LevelSelectionListner::OnPress_Back);
    b.Op("OnPress_Shop", &LevelSelectionListner::OnPress_Shop);
    b.Op("UnlockNextLevel_WatchVideo", &LevelSelectionListner::UnlockNextLevel_WatchVideo);
}

} // namespace vq
