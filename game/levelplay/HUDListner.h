#pragma once
// The in-level heads-up display and the source of every driving input: its buttons call the
// handlers below, which write the shared inputs the vehicle controller reads. Every frame it
// shows speed, boost gauge and the stopwatch of the time driven (stored in the preference
// "time" when the HUD is hidden).
//
// Each driving action (gas, brake, handbrake, steer left, steer right, boost) is on while any of its
// sources holds it: the HUD's button (the handlers below, called by the button or by code), the
// keyboard or the gamepad. Keys and gamepad buttons count only while the driving buttons are shown,
// and are read as held, not as pressed, so a key held through the countdown, a retry, a pause or a
// restart drives from the moment driving is allowed. An action's press or release effect runs when
// its combined state changes, so letting go of one source leaves the others in force. While the
// driving tutorial holds the car (HoldCar) no source drives and the handbrake is on.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <cstdint>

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
    /// The driving tutorial holds the car on the start line while its cards are read: the driving
    /// keys and buttons count as let go, the handbrake is pulled and the stopwatch waits. Letting go
    /// gives the controls back as they are held then.
    void HoldCar(bool on);
    bool carHeldByTutorial() const { return carHeld; }
    void OutOfRamp();
    /// Reads the keyboard and gamepad: held driving keys, and the pause, camera and retry keys.
    void KeyboardControls();
    void threSec();
    /// Shows or hides the skip button (content calls it when the start show hands over).
    void SetStatus_SkipAnimationButton(bool on);
    void ShowBanner() {}

    /// The countdown takes the gas away: the gas button counts as released.
    void ReleaseGasHold();
    /// Copies the shared inputs into the vehicle controller's inputs.
    static void PublishInputs();

    static void Bind(Binder<HUDListner>& b);

private:
    enum Action : uint8_t { Gas, Brake, Handbrake, SteerLeft, SteerRight, Boost, ActionCount };
    enum Source : uint8_t { FromButton = 1, FromKeys = 2, FromPad = 4 };
    /// Sets or clears one source of an action and runs its effect when the action turns on or off.
    void Hold(Action action, Source source, bool on);
    void Apply(Action action, bool on);
    /// Whether an action's effect should be in force: held by a source, or the handbrake of a held car.
    bool Wanted(Action action) const;
    /// Takes in the held keys and gamepad buttons (none while the driving buttons are hidden).
    void ReadHeldControls();
    bool DrivingAllowed() const;

    std::array<uint8_t, ActionCount> holds{}; // per action, the sources holding it
    std::array<bool, ActionCount> applied{};  // per action, whether its press effect is in force
    int lastSteer = 0;                        // the steering side pressed last: it wins while both are held
    bool carHeld = false;                     // the tutorial holds the car (HoldCar)

    bool gasPressed = false;
    bool nosPressed = false;
    int time = 0;
    bool canShowBannerAd = false;       // unused
    float PressedTime = 0, GetTime = 0; // unused
};

} // namespace vq
