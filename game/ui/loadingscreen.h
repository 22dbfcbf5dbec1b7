#pragma once
// A loading screen that times itself: it covers the start-up wait on a returning player's
// launch, stays up while the next scene loads behind it, counts down and removes itself. Its two
// cards open the store pages of the first two promoted games.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <vector>

namespace vq {

class Image;
class Text;

class loadingscreen final : public Component {
public:
    Handle<Text> loadingtext;              // content; nothing writes it
    float currCountdownValue = 0;          // the countdown's value now
    bool coolingDown = false;              // set once the countdown has begun
    float waitTime = 70;                   // stored; nothing reads it
    Handle<Image> progressFill;            // content: fills as the countdown runs
    std::vector<Handle<GameObject>> games; // content: the cards of CP1 and CP2

    /// The countdown: from `countdownStart` one down every `countdownStep` seconds of game time
    /// until it is at `countdownEnd`, then the screen goes.
    static constexpr float countdownStart = 10;
    static constexpr float countdownEnd = 4;
    static constexpr float countdownStep = 0.75f;
    /// Seconds of game time from being shown to going: 4.5.
    static constexpr float countdownSeconds = (countdownStart - countdownEnd) * countdownStep;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnPress_CP1();
    void OnPress_CP2();
    Task StartCountdown(float countdownValue);

    static void Bind(Binder<loadingscreen>& b);

private:
    double shownAt = 0; // seconds, game time
    void ShowProgress();
};

} // namespace vq
