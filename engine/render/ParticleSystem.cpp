/*
 * Spawns, moves and retires short-lived particles that the renderer reads back each frame. Awake
 * may call Play, which sends a burst through Emit; after that Update passes the frame's time to
 * Simulate, which spawns for looping effects, moves the live list and removes what has expired.
 * Stop ends the continuous emission, while particles already alive run out their lifetime.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace vq {

void ParticleSystem::Play() {
    playing = true;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

// Each preset sets its own speed, colour, size and lifetime. Age starts at 0 through the value
// initialisation, and the position is a world-space copy, so live particles do not follow the
// object.
void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> u(-1, 1);
    std::uniform_real_distribution<float> p(0, 1);
    Particle q{};
    q.position = transform()->position();
    const glm::vec3 random{u(rng), u(rng), u(rng)};
    const glm::vec3 fwd = transform()->forward();
    switch (preset) {
    case ParticlePreset::Sparks:
        q.velocity = glm::vec3(random.x * 3, 2 + p(rng) * 4, random.z * 3);
        q.color = {1.0f, 0.8f, 0.3f, 1};
        q.size = 0.08f;
        q.lifetime = 0.4f + 0.4f * p(rng);
        break;
    case ParticlePreset::Explosion:
        q.velocity = random * 8.0f;
        q.color = {1.0f, 0.45f + 0.3f * p(rng), 0.1f, 1};
        q.size = 0.6f + 0.6f * p(rng);
        q.lifetime = 0.6f + 0.6f * p(rng);
        break;
    case ParticlePreset::BoostFlame:
        q.velocity = -fwd * (6.0f + 3 * p(rng)) + random * 0.5f;
        q.color = {0.35f, 0.6f, 1.0f, 1};
        q.size = 0.25f;
        q.lifetime = 0.15f + 0.15f * p(rng);
        break;
    case ParticlePreset::CoinBurst:
        q.velocity = glm::vec3(random.x * 2.5f, 4 + 3 * p(rng), random.z * 2.5f);
        q.color = {1.0f, 0.85f, 0.1f, 1};
        q.size = 0.2f;
        q.lifetime = 0.8f + 0.4f * p(rng);
        break;
    }
    live.push_back(q);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing && looping && emissionRate > 0) {
        // The fraction left over carries to the next step: at 30 per second and steps of 1/60 s
        // the debt grows by 0.5, so every second step spawns one.
        emitDebt += emissionRate * dt;
        while (emitDebt >= 1) {
            Spawn();
            emitDebt -= 1;
        }
    }
    const float gravity =
        preset == ParticlePreset::BoostFlame ? 0.0f : (preset == ParticlePreset::Explosion ? -2.0f : -9.81f);
    for (Particle& q : live) {
        q.age += dt;
        q.velocity.y += gravity * dt;
        // An exponential keeps the drag independent of the step length: two half steps slow a
        // particle as much as one whole step.
        if (preset == ParticlePreset::Explosion) q.velocity *= std::exp(-2.5f * dt);
        q.position += q.velocity * dt;
        q.color.a = std::clamp(1.0f - q.age / q.lifetime, 0.0f, 1.0f);
    }
    std::erase_if(live, [](const Particle& q) { return q.age >= q.lifetime; });
    if (!looping && live.empty()) playing = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(world().time.deltaTime)); }

void ParticleSystem::Bind(Binder<ParticleSystem>& b) {
    b.Field("preset", &ParticleSystem::preset);
    b.Field("emissionRate", &ParticleSystem::emissionRate);
    b.Field("burstCount", &ParticleSystem::burstCount);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("looping", &ParticleSystem::looping);
    b.Op("Play", &ParticleSystem::Play);
    b.Op("Stop", &ParticleSystem::Stop);
    b.Op("Emit", &ParticleSystem::Emit);
}

} // namespace vq
