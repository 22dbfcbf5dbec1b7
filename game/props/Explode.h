#pragma once
// The wreck's explosion: a one-off push on the bodies around it, with its effect.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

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
