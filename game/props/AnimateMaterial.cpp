#include "game/props/AnimateMaterial.h"

#include "engine/platform/Console.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <string>

namespace vq {

namespace {

// The offset grows by a step every physics step for as long as the level runs: taken back by whole
// repeats of the pattern it looks the same and keeps the precision a float has near 0, so the
// scroll does not start to stutter after a few hours.
float Wrapped(float offset) { return std::abs(offset) < patternRepeat ? offset : std::fmod(offset, patternRepeat); }

} // namespace

void AnimateMaterial::Start() {
    MeshRenderer* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) {
        Debug::LogWarning("AnimateMaterial of " + gameObject()->name + " has no mesh renderer; nothing scrolls");
        return;
    }
    if (materialIndex != 0) {
        Debug::LogWarning("AnimateMaterial of " + gameObject()->name + " asks for material " +
                          std::to_string(materialIndex) +
                          ", but its mesh renderer has material 0 only; nothing scrolls");
        return;
    }
    mat = renderer;
}

void AnimateMaterial::FixedUpdate() {
    MeshRenderer* renderer = mat.Get();
    if (!renderer) return;
    xOffset = Wrapped(xOffset + xSpeed);
    yOffset = Wrapped(yOffset + ySpeed);
    renderer->SetTextureOffset({xOffset, yOffset});
}

void AnimateMaterial::Bind(Binder<AnimateMaterial>& b) {
    b.Field("mat", &AnimateMaterial::mat);
    b.Field("materialIndex", &AnimateMaterial::materialIndex);
    b.Field("xSpeed", &AnimateMaterial::xSpeed);
    b.Field("ySpeed", &AnimateMaterial::ySpeed);
    b.Field("xOffset", &AnimateMaterial::xOffset);
    b.Field("yOffset", &AnimateMaterial::yOffset);
}

} // namespace vq
