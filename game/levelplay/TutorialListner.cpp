#include "game/levelplay/TutorialListner.h"

#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/ui/PanelCalls.h"

#include <algorithm>

namespace vq {

namespace {

template <class T> const T* At(const std::vector<T>& items, int index) {
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)] : nullptr;
}

void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

} // namespace

void TutorialListner::Awake() {
    if (stepVoiceover.empty())
        for (const std::string& name : stepVoiceoverClips) stepVoiceover.push_back(AudioClips::Load(name));
}

void TutorialListner::OnEnable() {
    panel::AddActive(gameObject());
    Begin();
}

void TutorialListner::OnDisable() {
    panel::RemoveActive(gameObject());
    // Hidden or gone before its end (the level left from the pause panel, say): the volumes must
    // not stay lowered in the scenes that follow.
    if (isRunning) Restore();
}

void TutorialListner::Begin() {
    if (steps.empty()) {
        End();
        return;
    }
    isRunning = true;
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (gc && gc->level3DAudioSource) gc->level3DAudioSource->Pause();
    if (gc && gc->tutorialCamera) gc->tutorialCamera->SetActive(true);
    if (SoundManager* sm = ToolsManager::SoundManager(); sm && sm->musicSource)
        sm->Set_MusicVolume(std::max(0.0f, sm->musicSource->volume() - 0.5f));
    // The run goes on underneath, but the car waits on the start line until the last card.
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->HoldCar(true);
    for (const Handle<GameObject>& step : steps)
        if (step) step->SetActive(false);
    curIndex = 0;
    ShowStep(0);
}

void TutorialListner::ShowStep(int index) {
    if (index < 0) {
        Debug::LogWarning("TutorialListner: there is no step " + std::to_string(index));
        return;
    }
    const int count = static_cast<int>(steps.size());
    if (index >= count) {
        End();
        return;
    }
    if (GameObject* step = steps[static_cast<size_t>(index)].Get()) step->SetActive(true);
    const std::string* heading = At(stepDescriptionHeadingVal, index);
    const std::string* body = At(stepDescriptionBodyVal, index);
    SetText(descriptionHeadingTxt, heading ? *heading : std::string());
    SetText(descriptionBodyTxt, body ? *body : std::string());
    SetText(stepCounterTxt, std::to_string(index + 1) + " / " + std::to_string(count));
    // The new voice-over cuts the last one off, so that two never talk at once.
    const ClipPtr* voice = At(stepVoiceover, index);
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlaySoundAfterStop(voice ? *voice : nullptr);
    Debug::LogDebug("tutorial: step " + std::to_string(index + 1) + " of " + std::to_string(count));
}

void TutorialListner::OnPress_Okay() {
    if (!isRunning) return;
    if (const Handle<GameObject>* step = At(steps, curIndex); step && *step) (*step)->SetActive(false);
    ++curIndex;
    ShowStep(curIndex);
    // After the next step's voice-over has started: the stop before it would cut the click off.
    panel::Click();
}

void TutorialListner::End() {
    Restore();
    gameObject()->SetActive(false);
    world().time.timeScale = 1;
}

void TutorialListner::Restore() {
    isRunning = false;
    // Back to the saved settings; a channel the player has switched off stays silent.
    if (SoundManager* sm = ToolsManager::SoundManager())
        if (const AllData* data = panel::Data()) {
            sm->Set_SoundVolume(data->gameSound ? data->soundVolume : 0.0f);
            sm->Set_MusicVolume(data->gameMusic ? data->musicVolume : 0.0f);
        }
    GameplayController* gc = ToolsManager::gameplayController.Get();
    if (gc && gc->level3DAudioSource) gc->level3DAudioSource->UnPause();
    if (gc && gc->tutorialCamera) gc->tutorialCamera->SetActive(false);
    if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->HoldCar(false);
}

void TutorialListner::Bind(Binder<TutorialListner>& b) {
    b.Field("steps", &TutorialListner::steps);
    b.Field("stepDescriptionHeadingVal", &TutorialListner::stepDescriptionHeadingVal);
    b.Field("stepDescriptionBodyVal", &TutorialListner::stepDescriptionBodyVal);
    b.Field("stepVoiceover", &TutorialListner::stepVoiceoverClips);
    b.Field("descriptionObj", &TutorialListner::descriptionObj);
    b.Field("descriptionHeadingTxt", &TutorialListner::descriptionHeadingTxt);
    b.Field("descriptionBodyTxt", &TutorialListner::descriptionBodyTxt);
    b.Field("stepCounterTxt", &TutorialListner::stepCounterTxt);
    b.Field("curIndex", &TutorialListner::curIndex);
    b.Op("OnPress_Okay", &TutorialListner::OnPress_Okay);
    b.Op("ShowStep", &TutorialListner::ShowStep);
    b.Op("End", &TutorialListner::End);
}

} // namespace vq
