#pragma once
// Particles: a plain component, simulated in game time by the world's update and drawn by the
// renderer each frame.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <random>
#include <vector>

namespace vq {

enum class ParticlePreset { Sparks, Explosion, BoostFlame, CoinBurst };

/// A simple particle effect: continuous emission and bursts, simulated on the CPU in game time.
class ParticleSystem final : public Component {
public:
    ParticlePreset preset = ParticlePreset::Sparks; // content
    float emissionRate = 0;                         // content: particles per second while playing
    int burstCount = 30;                            // content: particles a Play() or Emit() sends out at once
    bool playOnAwake = false;                       // content
    bool looping = false;                           // content: keeps emitting at emissionRate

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

} // namespace vq
