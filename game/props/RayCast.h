#pragma once
// A sensor that shakes the cameras when its rays meet something: one ray straight down, one
// forward and to the left at 45 degrees, both `raycastLenght` long.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/camerashake/CameraShaker.h"

namespace vq {

class RayCast final : public Component {
public:
    float raycastLenght = 1;         // content: m, both rays
    ShakePreset shakePreset;         // content
    Handle<Transform> fromPosition;  // content, optional: where a positional shake comes from
    float fromPositionDistance = 10; // content: m over which a positional shake fades out
    /// A shake has started and the sensor has not lost touch since (a frame with both rays
    /// missing re-arms it).
    bool once = false;

    void Update() override;

    void ShakeOnce();

    static void Bind(Binder<RayCast>& b);
};

} // namespace vq
