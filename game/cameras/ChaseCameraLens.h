#pragma once
// The lens of the chase camera: its render camera takes the chase camera's field of view.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Gives the chase camera's field of view to the render camera on the same object each frame.
class ChaseCameraLens final : public Component {
public:
    void LateUpdate() override;
    static void Bind(Binder<ChaseCameraLens>&) {}
};

} // namespace vq
