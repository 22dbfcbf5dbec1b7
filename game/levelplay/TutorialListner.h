#pragma once
// The driving tutorial on the HUD's tutorial panel: one card per step, each with a heading, a
// body text and a spoken voice-over, and one step object that shows what the card talks about
// (a highlight over a HUD button). The OKAY button moves on; after the last step the panel hides.
//
// While it runs the level's audience sound is paused, the music is 0.5 quieter (never below 0),
// the level's tutorial camera is shown and the car is held on the start line, so that nobody
// drives blind under a card; the end gives all of that back from the saved settings.

#include "engine/audio/Audio.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace vq {

class Text;

class TutorialListner final : public Component {
public:
    std::vector<Handle<GameObject>> steps;              // content: one visible at a time
    std::vector<std::string> stepDescriptionHeadingVal; // content: heading of each step
    std::vector<std::string> stepDescriptionBodyVal;    // content: body text of each step
    std::vector<std::string> stepVoiceoverClips;        // content "stepVoiceover": clip names
    std::vector<ClipPtr> stepVoiceover;                 // loaded from stepVoiceoverClips at awake
    Handle<GameObject> descriptionObj;                  // holder of the two texts; code leaves it alone
    Handle<Text> descriptionHeadingTxt, descriptionBodyTxt;
    Handle<Text> stepCounterTxt; // content, optional: "2 / 5"
    int curIndex = 0;

    void Awake() override;
    /// Shown: joins the shell's open panels and starts from the first step.
    void OnEnable() override;
    void OnDisable() override;

    void OnPress_Okay();
    void ShowStep(int index);
    void End();

    /// Whether a tutorial is under way (shown and not ended).
    bool running() const { return isRunning; }

    static void Bind(Binder<TutorialListner>& b);

private:
    void Begin();
    /// Gives back what the tutorial took: volumes, audience sound, camera, the car.
    void Restore();

    bool isRunning = false;
};

} // namespace vq
