#pragma once
// A fixed bump on the track: it pulses in size and shoves the car sideways when it hits it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Tween.h"

#include <glm/vec2.hpp>

namespace vq {

class Stud final : public Component {
public:
    float delay = 0;                                  // content: s before the pulse begins
    float duration = 1;                               // content: s of one pulse
    glm::vec2 finalPosition{0.0f};                    // content; stored only
    tween::Ease ease = tween::Ease::Linear;           // content
    tween::LoopType loopType = tween::LoopType::Yoyo; // content
    float pauseTime = 0;                              // content; stored only
    float startScale = 1;                             // content: the scale the pulse runs to

    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    static void Bind(Binder<Stud>& b);

private:
    // The pulse goes on while the stud is disabled; it is only replaced when the stud is enabled
    // again, so that pulses never pile up on one object.
    tween::Tween pulse;
};

} // namespace vq
