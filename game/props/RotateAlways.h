#pragma once
// A spinner: turns its object about any of its own axes by a fixed angle every physics step.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Turns about its own X, then Y, then Z axis (those asked for), each about the axes as already
/// turned, every physics step.
class RotateAlways final : public Component {
public:
    float speed = 1;        // content; degrees per physics step (not scaled by the step time)
    bool xRotation = false; // content
    bool yRotation = false; // content
    bool zRotation = false; // content

    void FixedUpdate() override;

    static void Bind(Binder<RotateAlways>& b);
};

} // namespace vq
