#pragma once
// The look-at camera: turns toward the current vehicle once it is enabled.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace vq {

class CameraLookAtPlayer final : public Component {
public:
    Handle<Transform> target;
    bool enabledAtStart = false; // content: it waits, disabled, until the level fails
    void Awake() override;
    void Start() override;
    void Update() override;
    static void Bind(Binder<CameraLookAtPlayer>& b);
};

} // namespace vq
