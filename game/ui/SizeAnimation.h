#pragma once
// A heartbeat (endless grow and shrink) or a one-off pop-up of a widget's scale. The steps are a
// fixed amount per frame, not per second: a slower machine beats more slowly. At the defaults a
// pop-up from 0 takes 301 frames and one swing between 1 and 1.5 about 100.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class SizeAnimation final : public Component {
public:
    enum class state : int { HEARBEAT = 0, POPUP = 1 };

    float startDelay = 0; // seconds of game time before the animation starts
    float minSize = 1;
    float maxSize = 1.5f;
    float speed = 0.005f; // scale change per frame
    bool mStart = false;  // animating
    bool isMaxSize = false;
    state animationState = state::HEARBEAT;

    void OnEnable() override;
    void Update() override;

    void Initialize() { mStart = true; }
    /// One step of the pop-up.
    void PopUp();
    /// One step of the heartbeat's growing half.
    void GoLow();
    /// One step of the heartbeat's shrinking half.
    void GoHigh();

    static void Bind(Binder<SizeAnimation>& b);
};

} // namespace vq
