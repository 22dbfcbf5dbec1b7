#pragma once
// What a scene shows: cameras, meshes with materials, lights, the sky and fog, and particles.
// These are plain components; the renderer reads them each frame.

#include "engine/reflect/ClassDB.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace vq {

class Camera final : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;            // the enabled camera with the highest depth draws
    bool motionBlur = false;  // blends the last frames together while on

    /// The camera the renderer uses: the enabled one with the highest depth, or nullptr.
    static Camera* main(const World& world);
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    static void Bind(Binder<Camera>& b);
};

/// A surface pattern computed on the graphics card from the texture coordinates (metres).
/// Stripes run along the texture's v; hazard stripes are diagonal; arrows are chevrons pointing
/// along +v; noise is blocks of random strength (keep it subtle with a low pattern alpha).
enum class TexturePattern { None, Checker, Stripes, Grid, Arrows, Noise, HazardStripes };

struct Material {
    glm::vec4 color{1, 1, 1, 1};
    TexturePattern pattern = TexturePattern::None;
    glm::vec4 patternColor{0, 0, 0, 1}; // the second colour of the pattern
    glm::vec2 textureScale{1, 1};        // pattern repeats per metre
    glm::vec2 textureOffset{0, 0};       // scrolls the pattern
    glm::vec3 emission{0, 0, 0};

    bool operator==(const Material&) const = default;
};

/// A procedural mesh drawn with one material. Static meshes never move after their first frame
/// and are merged into batches.
class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box; // content
    glm::vec3 size{1, 1, 1};          // content (see Meshes::Make)
    int segments = 16;                // content
    bool isStatic = false;            // content
    bool castShadows = true;          // content
    // The material, content field by field.
    glm::vec4 color{1, 1, 1, 1};
    TexturePattern pattern = TexturePattern::None;
    glm::vec4 patternColor{0, 0, 0, 1};
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};
    glm::vec3 emission{0, 0, 0};

    Material material() const { return {color, pattern, patternColor, textureScale, textureOffset, emission}; }

    /// The mesh, built on first use from shape, size and segments, or set directly.
    const MeshData& mesh();
    void SetMesh(std::shared_ptr<const MeshData> data);
    /// A static mesh whose material changes draws on its own from the next frame on.
    void SetTextureOffset(glm::vec2 offset) { textureOffset = offset; }
    glm::vec2 GetTextureOffset() const { return textureOffset; }
    /// Bumped whenever the mesh changes, so cached copies know to refresh.
    uint32_t meshVersion() const { return version; }

    static void Bind(Binder<MeshRenderer>& b);

private:
    std::shared_ptr<const MeshData> data;
    uint32_t version = 0;
    glm::vec3 builtSize{0};
    MeshShape builtShape = MeshShape::Box;
    int builtSegments = 0;
};

enum class LightType { Directional, Point, Spot };

/// The sun (one directional light, shadowed) or a point or spot light. A disabled light, or one
/// at intensity 0, gives no light.
class Light final : public Component {
public:
    LightType type = LightType::Point; // content
    glm::vec3 color{1, 1, 1};          // content
    float intensity = 1;               // content
    float range = 10;                  // content, point and spot
    float spotAngle = 30;              // content, full cone in degrees
    bool shadows = true;               // content, the sun only

    static void Bind(Binder<Light>& b);
};

/// Sky gradient, fog and ambient light of the scene (the first one found is used).
struct SceneLook {
    glm::vec3 skyTop{0.22f, 0.42f, 0.78f};
    glm::vec3 skyHorizon{0.72f, 0.84f, 0.95f};
    glm::vec3 skyBottom{0.45f, 0.5f, 0.58f};
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    bool fog = true;
    glm::vec3 fogColor{0.72f, 0.84f, 0.95f};
    float fogStart = 60;
    float fogEnd = 400;
};

class RenderSettings final : public Component, public SceneLook {
public:
    static void Bind(Binder<RenderSettings>& b);
};

enum class ParticlePreset { Sparks, Explosion, BoostFlame, CoinBurst };

/// A simple particle effect: continuous emission and bursts, simulated on the CPU in game time.
class ParticleSystem final : public Component {
public:
    ParticlePreset preset = ParticlePreset::Sparks; // content
    float emissionRate = 0;  // content: particles per second while playing
    int burstCount = 30;     // content: particles a Play() or Emit() sends out at once
    bool playOnAwake = false; // content
    bool looping = false;     // content: keeps emitting at emissionRate

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return live; }
    bool isPlaying() const { return playing; }

    void Play();
    void Stop();
    void Emit(int count);
    /// Moves the particles on by `dt` seconds (the world's update calls it with game time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    static void Bind(Binder<ParticleSystem>& b);

private:
    void Spawn();
    std::vector<Particle> live;
    bool playing = false;
    float emitDebt = 0;
    std::mt19937 rng{7};
};

void RegisterRenderTypes(ClassDB& db);

} // namespace vq
