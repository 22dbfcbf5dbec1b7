#pragma once
// A scrolling surface: moves the pattern of a mesh's material a fixed step every physics step,
// for belts, water and signs.

#include "engine/reflect/ClassDB.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

/// Scrolls the pattern of the mesh renderer on its own object. A mesh renderer holds one material,
/// its own copy: index 0 is that material, any other index finds none (a warning, no scroll). A
/// static mesh leaves the static batches on the first frame that finds its pattern moved, and
/// draws on its own from then on.
class AnimateMaterial final : public Component {
public:
    Handle<MeshRenderer> mat;  // the renderer whose material scrolls, found at start
    int32_t materialIndex = 0; // content
    float xSpeed = 0.2f;       // content; pattern units per physics step (not scaled by the step time)
    float ySpeed = 0.2f;       // content; pattern units per physics step
    float xOffset = 0;         // the offset so far, kept within one whole repeat of the pattern
    float yOffset = 0;

    void Start() override;
    void FixedUpdate() override;

    static void Bind(Binder<AnimateMaterial>& b);
};

} // namespace vq
