#pragma once
// The in-level heads-up display and the source of every driving input: its buttons call the
// handlers below, which write the shared inputs the vehicle controller reads. Every frame it
// shows speed, boost gauge and the stopwatch of the time driven (stored in the preference
// "time" when the HUD is hidden).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

class Button;
class ChaseCamera;
class Image;
class Text;

class HUDListner final : public Component {
public:
    Handle<GameObject> player; // the vehicle, found 3.5 s after the HUD is shown
    Handle<GameObject> retry;
    Handle<GameObject> debugger; // unused
    Handle<Button> pauseBtn;     // unused by the operations
    Handle<GameObject> carControlsPanel;
    Handle<GameObject> checkPointImage;
    Handle<GameObject> wrong_way; // unused by the operations
    Handle<ChaseCamera> chaseCamera;
    Handle<Text> speedVal;
    Handle<Text> timeText;
    Handle<Text> livesTxt, totalLivesTxt;
    Handle<Image> nosImg;
    float timeRemaining = 0; // the stopwatch, seconds driven
    bool timerIsRunning = false;
    Handle<GameObject> tutorialPanel;
    Handle<GameObject> skipAnimationButton; // content: the skip button, hidden once the start show is over

    // Shared driving inputs, read by the vehicle controller.
    static float gasInput;
    static float brakeInput;
    static float handbrakeInput;
    static float steerInput;
    static float nosInput;
    static float Tempporay_gasInput; // unused
    static float nosValue;           // the vehicle controller's published boost reserve 0..100, copied each frame

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Button handlers.
    void OnPress_Gas();
    void OnRelease_Gas();
    void OnPress_Brake();
    void OnRelease_Brake();
    void OnPress_Handbrake();
    void OnRelease_Handbrake();
    void OnPress_LeftSteer();
    void OnPress_RightSteer();
    void OnRelease_Steer1();
    void OnRelease_Steer2();
    void OnPress_NOS();
    void OnRelease_NOS();
    void OnPress_Pause();
    void OnPress_Camera();
    void OnPress_Retry();
    void OnPress_SkipStartAnimation();

    // Other operations.
    void SetTime(int seconds);
    void SetTimeBool();
    float Get_Time() const;
    void DisplayTime(float t);
    void SetLives(int lives);
    void SetTotalLives(int lives);
    void Set_CarControls(bool on);
    void ShowTutorial();
    void OutOfRamp();
    void KeyboardControls();
    void threSec();
    /// Shows or hides the skip button (content calls it when the start show hands over).
    void SetStatus_SkipAnimationButton(bool on);
    void ShowBanner() {}

    /// The countdown takes the gas away: the gas button counts as released.
    void ReleaseGasHold() { gasPressed = false; }
    /// Copies the shared inputs into the vehicle controller's inputs.
    static void PublishInputs();

    static void Bind(Binder<HUDListner>& b);

private:
    bool gasPressed = false;
    bool nosPressed = false;
    int time = 0;
    bool canShowBannerAd = false;       // unused
    float PressedTime = 0, GetTime = 0; // unused
};

} // namespace vq
