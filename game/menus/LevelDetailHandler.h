#pragma once
// The detail card of one level, opened by its level button: the level's number, whether it is
// accomplished, its stars, best time and reward, and the Race button that moves the menu on to
// the garage.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelButtonListner.h"

#include <cstdint>
#include <string>

namespace vq {

class LevelDetailHandler final : public Component {
public:
    Handle<LevelButtonListner> buttonListner; // set by the button right after creating the card
    Handle<Text> levelName;                   // content
    Handle<Text> reward;                      // content
    Handle<Text> timeT;                       // content
    Handle<Text> level_Status;                // content
    Handle<GameObject> starsParent;           // content

    void OnEnable() override;
    void Update() override;

    void Set_Detail();
    void DisplayTime(float time);
    void Close_Details();
    void Race();

    /// A time in seconds as minutes, seconds and thousandths: 75.5 reads 01:15:500.
    static std::string FormatTime(float time);

    static void Bind(Binder<LevelDetailHandler>& b);

private:
    Task CR_SetDetail();
    bool closed = false;     // Close or Race has run: a second press in the same frame does nothing
    uint64_t shownFrame = 0; // the frame it was shown in: that frame's Escape was not meant for it
};

} // namespace vq
