#pragma once
// Hazards: the retry ring that runs out into the fail flow, and the wreck's explosion.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Tween.h"

namespace vq {

class Image;

/// Under the HUD's retry object: plays the try-again voice, empties its ring, then hands over
/// to the gameplay controller's fail flow.
class RespawnTime final : public Component {
public:
    Handle<Image> circleImages; // content: the ring
    float delayTimes = 0;       // content
    tween::Ease ease = tween::Ease::Linear; // content
    float duration = 5;         // content
    bool dontDisable = false;   // content
    tween::Tween t;

    void OnEnable() override;
    void OnDisable() override;
    void DisableThis();

    static void Bind(Binder<RespawnTime>& b);
};

/// Pushes every rigid body near it away once, when it comes into existence, and shows its effect.
class Explode final : public Component {
public:
    float radius = 5;
    float force = 3;
    AssetRef explosionEffect; // content

    void Start() override;

    static void Bind(Binder<Explode>& b);
};

} // namespace vq
