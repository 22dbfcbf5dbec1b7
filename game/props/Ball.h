#pragma once
// A falling ball: thrown down hard the moment it appears, pulsing in size, shoving the car
// sideways when it hits it, and gone (with its holder) once it falls into a fail zone.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Tween.h"

#include <glm/vec2.hpp>

namespace vq {

class Ball final : public Component {
public:
    float delay = 0;                                  // content: s before the pulse begins
    float duration = 1;                               // content: s of one pulse
    glm::vec2 finalPosition{0.0f};                    // content; stored only
    tween::Ease ease = tween::Ease::Linear;           // content
    tween::LoopType loopType = tween::LoopType::Yoyo; // content
    float pauseTime = 0;                              // content; stored only
    float startScale = 1;                             // content: the scale the pulse runs to
    bool first = true;                                // stored only
    tween::Tween t;                                   // the running pulse

    /// The throw, N s downward.
    static constexpr float kThrowImpulse = 50000;
    /// The fastest the throw sends a ball down (m/s), whatever its mass: faster, a ball would
    /// pass through the road (or push the car through it) between two physics steps.
    static constexpr float kMaxThrowSpeed = 35;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    static void Bind(Binder<Ball>& b);

private:
    /// Throws the ball down; false while its body is not simulated yet.
    bool Throw();
    bool throwPending = false; // enabled before its body: thrown at the next physics step
};

} // namespace vq
