/*
 * Counts the finished levels of the first mode and, at eight, sets the saved flag that opens the
 * second; that same flag keeps the message from coming twice.
 */
#include "game/menus/StuntUnlock.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelCalls.h"

namespace vq::menu {

int CompletedRampLevels(const AllData& data) {
    int count = 0;
    for (bool done : data.completedLevels_Mode1) count += done;
    return count;
}

bool OpenStuntByProgress(AllData& data) {
    if (data.mode2Unlocked || CompletedRampLevels(data) < levelsToOpenStunt) return false;
    data.mode2Unlocked = true;
    panel::Message("You have unlocked STUNT Mode.", "Congratulations", false);
    return true;
}

void ApplyStuntProgressRule(Text* countdown) {
    AllData* data = panel::Data();
    if (!data) return;
    OpenStuntByProgress(*data);
    // Tested apart from the call above, so the label also goes when the mode was already open.
    if (countdown && data->mode2Unlocked) countdown->gameObject()->SetActive(false);
}

} // namespace vq::menu
