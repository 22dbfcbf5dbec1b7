#pragma once
// Slides a widget from where it was placed to a final anchored position and/or scales it to a
// final size when its panel starts; Spinner sends it back to its start and brings it in again.
//
// With `loop`, a scaling widget pulses endlessly between its recorded scale and `finalScale`
// (by `loopType`), and a moving widget runs an endless move toward its recorded start beside the
// move to `finalPosition`, which holds it near where it was placed.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Tween.h"

#include <glm/vec2.hpp>

#include <vector>

namespace vq {

class UIAnimation final : public Component {
public:
    float delay = 0;    // seconds before each tween starts
    float duration = 1; // seconds of each tween
    glm::vec2 finalPosition{0, 0};
    bool toEnd = false;   // animate the anchored position
    bool toScale = false; // animate the uniform scale
    bool loop = false;
    float finalScale = 1;
    tween::Ease ease = tween::Ease::OutQuad;
    tween::LoopType loopType = tween::LoopType::Yoyo;
    // Stored settings; nothing reads them.
    float pauseTime = 0;
    tween::PathType pathType = tween::PathType::Linear;
    tween::PathMode pathMode = tween::PathMode::Ignore;
    tween::RotateMode rotateMode = tween::RotateMode::Fast;

    glm::vec2 startPos{0, 0}; // anchored position when the widget started
    float startScale = 1;     // X scale when the widget started
    tween::Tween t;           // the last tween started

    void Start() override;
    void OnDisable() override;

    /// Sends the widget back to its recorded start.
    void SetStartPositon();
    /// Brings the widget to its final position and scale.
    void SetFinalPosition();

    static void Bind(Binder<UIAnimation>& b);

private:
    tween::Tween Keep(tween::Tween tw);
    void StopRunning();
    std::vector<tween::Tween> running; // every tween of the last call, so that the next one replaces them
};

} // namespace vq
