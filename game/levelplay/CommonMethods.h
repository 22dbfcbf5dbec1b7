#pragma once
// A toolbox of small actions that the animation events and delayed events of level content and
// panels call by name.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace vq {

/// Small actions for animation events and delayed events of level content and panels.
class CommonMethods final : public Component {
public:
    float runAfterTime = 0; // content
    Event OnStart;          // content: fired once, runAfterTime seconds after the start

    void Start() override;

    void LoadLevelWithLoading(int index);
    void LoadLevelWithoutLoading(int index);
    void InstantiateFromResources(std::string path);
    void DestroyCurrentObject();
    void Blink();
    void MuteAudioSource_IfDefaultIsMute();
    void ExtrFunction_AssignCameraCinematic(GameObject* camera);
    void ExtraFunction_GasForCarStartAnimation();
    void HUDBUTTONSTATUS_SkipStartAnimation(bool on);
    void EnableLevelStartAnimation();
    // Relays for animation events, which reach only the components of the animated object.
    void LevelStartWithTimer_Handling();
    void LevelCompleteHandling();
    void LevelFailHandling();
    void HUD_Status(bool on);
    void PlayCurrentSoundEffect();

    static void Bind(Binder<CommonMethods>& b);

private:
    Task CR_RunAfterTime();
};

} // namespace vq
