#pragma once
// One level button of the level selection: its number, its lock overlay, its stars, the frame
// of the last chosen level, and the press that opens the level's detail card.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace vq {

class LevelButtonListner final : public Component {
public:
    Handle<GameObject> watchVideoUnlockBtn; // content: the video badge of the first locked level
    Handle<GameObject> lockObj;             // content: the lock overlay, with its own press
    Handle<GameObject> starsParent;         // content: holder whose first children are the stars
    Handle<GameObject> Outline;             // content: the frame of the last chosen level
    Handle<Text> levelStatusTxt;            // content
    Handle<Text> nameTxt;                   // content
    int level = 0;

    /// Opens the level's detail card; a locked level shows the lock message instead.
    void OnPress_LevelButton(GameObject* _buttonTransform);
    void OnPress_LevelLockButton(GameObject* _buttonTransform);
    /// Shows or hides the lock; a locked button cannot be pressed itself (its lock can).
    void Lock_Status(bool _val);
    /// Shows the holder `start_P` and, when `_val`, its first `_enabledStars` children.
    void Stars_Status(bool _val, int _enabledStars, GameObject* start_P);
    /// The button's own stars: `earned` of them lit, the rest empty; none while locked.
    void Show_EarnedStars(int earned);
    void Set_LevleNameTxt(const std::string& _val);
    void Set_LevleStatusTxt(const std::string& _val);
    void WatchVideoUnlock_Status(bool _val);

    bool Locked() const;

    static void Bind(Binder<LevelButtonListner>& b);
};

} // namespace vq
