#pragma once
// The level selection of the menu: a list of level buttons per game mode in folding sections,
// the last chosen level marked, star totals and the coin balance.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace vq {

class LevelSelectionListner final : public Component {
public:
    std::vector<Handle<GameObject>> mode_Panels; // content: the section body of each mode
    Handle<GameObject> cont;                     // content: the scrolling container of the sections
    Handle<RectTransform> rect;                  // content: the layout cont returns to on a close
    std::vector<Handle<GameObject>> content;     // content: the level-button parents, per list
    Handle<Text> coinsTxt;                       // content
    Handle<Text> totalStarText;                  // content
    Handle<Text> Mode1Stars;                     // content
    Handle<Text> Mode2Stars;                     // content
    Handle<Button> backButton;                   // content: pressed by Escape too
    float fitterDelay = 0.4f;                    // content: seconds before a new section fits
    int mode1star = 0;
    int mode2star = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void InitLevelButtonsState();
    void UpdateTxts();
    void RefreshView();
    void OnPress_LevelButton(GameObject* _buttonObj);
    void Mode_1_Press(GameObject* g);
    void Mode_2_Press(GameObject* g);
    void Mode_3_Press(GameObject* g);
    void SetPanel(int n);
    void OnPress_Back();
    void OnPress_Shop();
    void UnlockNextLevel_WatchVideo();

    static void Bind(Binder<LevelSelectionListner>& b);

private:
    void ModePress(int n, GameObject* g);
    void StarTotals();
    void SetFitter(bool on);
    /// Makes `chosen` (or no level button) the one the keys start on.
    void FocusOn(Button* chosen);
    /// Whether the player sees this panel on top: no card, box or store opened over it.
    bool OnTop() const;
    Task CR_FitAgain();
    TaskRef fitTask;
    uint64_t shownFrame = 0; // the frame it was shown in: that frame's Escape was not meant for it
};

} // namespace vq
