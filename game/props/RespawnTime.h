#pragma once
// The retry ring of the HUD: when it runs out, the run goes into the fail flow.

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
    Handle<Image> circleImages;             // content: the ring
    float delayTimes = 0;                   // content
    tween::Ease ease = tween::Ease::Linear; // content
    float duration = 5;                     // content
    bool dontDisable = false;               // content
    tween::Tween t;

    void OnEnable() override;
    void OnDisable() override;
    void DisableThis();

    static void Bind(Binder<RespawnTime>& b);
};

} // namespace vq
