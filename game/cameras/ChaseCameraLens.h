#pragma once
// The lens of the chase camera: its render camera takes the chase camera's field of view, and
// keeps the chased car in sight.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Gives the chase camera's field of view and the car it frames to the render camera on the same
/// object each frame.
class ChaseCameraLens final : public Component {
public:
    void LateUpdate() override;
    static void Bind(Binder<ChaseCameraLens>&) {}
};

} // namespace vq
