#pragma once
// Camera shake: a CameraShaker on a camera object adds a fading tremble to its local pose.
// Shakes are started on every registered shaker at once, from a preset, either at full strength
// or as from a point in the world, fading out with distance from it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace vq {

/// How a shake feels: how far and how fast it trembles, how long it lasts, how it fades.
struct ShakePreset {
    float amplitude = 0.3f;         // m of position tremble at full strength
    float rotationAmplitude = 2.0f; // degrees of rotation tremble
    float frequency = 12.0f;        // trembles per second
    float duration = 0.5f;          // s, fades included
    float fadeIn = 0.05f;           // s
    float fadeOut = 0.3f;           // s
    static void Bind(Binder<ShakePreset>& b);
};

class CameraShaker final : public Component {
public:
    float strength = 1; // scales every shake of this camera

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Starts a shake on this camera, `scale` of the preset's strength.
    void Shake(const ShakePreset& preset, float scale = 1);
    int activeShakes() const { return static_cast<int>(shakes.size()); }
    /// The offset added this frame.
    glm::vec3 offset() const { return lastOffset; }

    /// Every enabled shaker of `world`.
    static std::vector<CameraShaker*> All(World& world);
    /// Shakes every registered shaker of `world` with `preset`; returns how many.
    static int ShakeAll(World& world, const ShakePreset& preset);
    /// The same, as from `point`: full at the point, nothing at `distance` and beyond.
    static int ShakeAllFrom(World& world, const ShakePreset& preset, const glm::vec3& point, float distance);

    static void Bind(Binder<CameraShaker>& b);

private:
    struct Running {
        ShakePreset preset;
        float scale;
        float age;
        float seed;
    };
    void Remove();
    std::vector<Running> shakes;
    glm::vec3 lastOffset{0.0f};
    glm::quat lastTurn{1, 0, 0, 0};
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1, 0, 0, 0};
    bool wrote = false;
    int started = 0;
};

class ClassDB;
void RegisterCameraShakeTypes(ClassDB& db);

} // namespace vq
