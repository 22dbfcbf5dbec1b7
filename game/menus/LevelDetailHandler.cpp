/*
 * Fills and closes the detail card of one level. Showing the card starts a short wait, after which
 * the card takes the level number from its button's text and the results from the saved data of
 * the current mode. Close_Details and Race both end the card and share one flag, so only the first
 * of them takes effect; Race also moves the menu on.
 */
#include "game/menus/LevelDetailHandler.h"

#include "game/menus/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/UIManager.h"
#include "game/ui/PanelCalls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vq {

void LevelDetailHandler::OnEnable() {
    shownFrame = world().time.frameCount;
    // The creating button sets buttonListner just after the card is made: fill it a moment later.
    StartCoroutine(CR_SetDetail());
}

Task LevelDetailHandler::CR_SetDetail() {
    // OnEnable runs before the creating button has its turn to set buttonListner, so reading it
    // without this wait would find an empty handle.
    co_await WaitSeconds(0.01);
    Set_Detail();
}

void LevelDetailHandler::Update() {
    // The closed check covers the time between the request to destroy the card and its removal.
    if (closed || world().time.frameCount == shownFrame) return;
    if (menu::BackPressed()) Close_Details();
}

void LevelDetailHandler::Set_Detail() {
    LevelButtonListner* button = buttonListner.Get();
    const AllData* data = panel::Data();
    if (!button || !data) {
        Debug::LogWarning("the level card was opened without its level button");
        return;
    }
    // The text on the button counts from 1 and the saved lists from 0: a button reading 7 gives
    // level 6 here and the label 07.
    const int number = panel::NumberIn(button->nameTxt ? button->nameTxt->text : "");
    const int level = number - 1;
    char name[16];
    std::snprintf(name, sizeof name, "%02d", number);
    if (Text* label = levelName.Get()) label->text = name;

    auto set = [](const Handle<Text>& label, const std::string& text) {
        if (Text* t = label.Get()) t->text = text;
    };
    const int mode = data->lastSelectedGameMode;
    if (mode == 0 || mode == 1) {
        // Each of the two modes has its own completion list; in any other mode the card just
        // repeats the button's status text.
        const std::vector<bool>& completed = mode == 0 ? data->completedLevels_Mode1 : data->completedLevels_Mode2;
        // The bounds are checked before the list is read, so a number of 0 or one past the saved
        // levels counts as not completed.
        const bool done =
            level >= 0 && level < static_cast<int>(completed.size()) && completed[static_cast<size_t>(level)];
        // Stars, time and reward are written only for a completed level; otherwise those parts
        // keep what the card was created with.
        if (done) {
            set(level_Status, "ACCOMPLISHED");
            button->Stars_Status(true, data->Get_LevelStarsOfCurrentGameMode(level), starsParent.Get());
            DisplayTime(data->Get_LevelTimeOfCurrentGameMode(level));
            set(reward, std::to_string(data->Get_LevelRewardOfCurrentGameMode(level)));
        } else {
            set(level_Status, "NOT COMPLETED");
        }
    } else {
        set(level_Status, button->levelStatusTxt ? button->levelStatusTxt->text : "");
    }
}

std::string LevelDetailHandler::FormatTime(float time) {
    // Whole thousandths, rounded: a stored float such as 19.747 is 19.7469997. A time that is not
    // a time at all (negative, not a number) reads as none.
    const double t = std::isfinite(time) ? std::clamp(static_cast<double>(time), 0.0, 1e9) : 0.0;
    // Rounding comes before the split so that a carry reaches every part: 59.9996 becomes 60000
    // thousandths and reads 01:00:000, not 00:59 with 1000 thousandths.
    const long long ms = std::llround(t * 1000);
    char text[48];
    // Minutes are not wrapped into hours and simply grow wider; the upper limit on the time keeps
    // them within the buffer.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
    return text;
}

// Takes seconds and can be called by its bound name as well as from Set_Detail.
void LevelDetailHandler::DisplayTime(float time) {
    if (Text* label = timeT.Get()) label->text = FormatTime(time);
}

void LevelDetailHandler::Close_Details() {
    if (closed) return;
    closed = true;
    panel::Click();
    world().Destroy(gameObject());
}

void LevelDetailHandler::Race() {
    // A second press before the card is gone must not step the menu twice (past the garage).
    if (closed) return;
    closed = true;
    panel::PlayOnce(&SoundManager::Start_Race_Sound);
    // Only the first menu found is moved on, by one step. The card goes away even when there is
    // none.
    const auto switchers = world().FindObjectsOfType<UIManager>();
    if (switchers.empty()) Debug::LogWarning("the level card found no menu to move on");
    else switchers.front()->ShowNextUI();
    world().Destroy(gameObject());
}

void LevelDetailHandler::Bind(Binder<LevelDetailHandler>& b) {
    b.Field("buttonListner", &LevelDetailHandler::buttonListner);
    b.Field("levelName", &LevelDetailHandler::levelName);
    b.Field("reward", &LevelDetailHandler::reward);
    b.Field("timeT", &LevelDetailHandler::timeT);
    b.Field("level_Status", &LevelDetailHandler::level_Status);
    b.Field("starsParent", &LevelDetailHandler::starsParent);
    b.Op("Set_Detail", &LevelDetailHandler::Set_Detail);
    b.Op("DisplayTime", &LevelDetailHandler::DisplayTime);
    b.Op("Close_Details", &LevelDetailHandler::Close_Details);
    b.Op("Race", &LevelDetailHandler::Race);
}

} // namespace vq
