/*
 * Turns text cues into the sounds and big labels of the start countdown, then hands control to the
 * player. CountDown handles one cue per call and keeps no state between calls, so the order of the
 * show comes from whoever sends the cues. SetCarController is the hand-over, and Skip_Button
 * reaches it early after shutting the show down.
 */
#include "game/levelplay/StartAnim.h"

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/core/DataBase.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelContent.h"

#include <cstdio>

namespace vq {

void StartAnim::CountDown(std::string c) {
    SoundManager* sm = ToolsManager::SoundManager();
    // With no sound manager this does nothing, so the label still changes in a silent game.
    auto play = [sm](ClipPtr clip) {
        if (sm) sm->PlaySound(std::move(clip));
    };
    Text* label = count.Get();
    if (c == "4") {
        play(sm ? sm->AreYouReady : nullptr);
        DataBase* db = ToolsManager::DB();
        // The stored index counts from 0 and the label from 1: index 0 prints LEVEL 01 and index
        // 11 prints LEVEL 12. Without a database the label falls back to level 1.
        const int n = db ? CurrentLevelIndex(db->allData) + 1 : 1;
        char buf[64];
        std::snprintf(buf, sizeof buf, "LEVEL %02d\n ARE YOU READY!", n);
        if (label) {
            label->fontSize = 100;
            label->text = buf;
        }
    } else if (c == "3" || c == "2" || c == "1") {
        // The choice of clip reads members of sm, so the null test has to come before it; the test
        // inside play would be too late.
        if (sm) play(c == "3" ? sm->countdownTimer3 : c == "2" ? sm->countdownTimer2 : sm->countdownTimer1);
        if (label) {
            label->fontSize = 300;
            label->text = c;
        }
    } else if (c == "GO") {
        play(sm ? sm->countdownTimerEnd : nullptr);
        if (label) {
            label->fontSize = 300;
            label->text = "GO";
        }
    }
}

void StartAnim::SetCarController() {
    // A HUD set on this component wins; the shared one is the fallback. The gameplay controller
    // below is chosen in the same way.
    HUDListner* h = hud ? hud.Get() : ToolsManager::hudListner.Get();
    if (h) h->Set_CarControls(true);
    GameplayController* gc = gameplayController ? gameplayController.Get() : ToolsManager::gameplayController.Get();
    if (gc) gc->CameraController_Status(true);
}

void StartAnim::Skip_Button() {
    // The hand-over is called directly below, because a stopped animation cannot be relied on to
    // deliver its remaining cues.
    if (anim) anim->Stop();
    if (camera) camera->SetActive(false);
    if (canvas) canvas->SetActive(false);
    SetCarController();
}

void StartAnim::Bind(Binder<StartAnim>& b) {
    b.Field("count", &StartAnim::count);
    b.Field("hud", &StartAnim::hud);
    b.Field("anim", &StartAnim::anim);
    b.Field("canvas", &StartAnim::canvas);
    b.Field("camera", &StartAnim::camera);
    b.Field("gameplayController", &StartAnim::gameplayController);
    b.Op("CountDown", &StartAnim::CountDown);
    b.Op("SetCarController", &StartAnim::SetCarController);
    b.Op("Skip_Button", &StartAnim::Skip_Button);
}

} // namespace vq
