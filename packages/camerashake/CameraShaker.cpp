/*
 * Shakes cameras by adding an offset and a turn to their local pose in LateUpdate and taking them
 * out again before the next ones go in. Each world keeps a list of its enabled shakers, which
 * OnEnable and OnDisable maintain and the static methods walk. A started shake is a Running entry
 * that ages every LateUpdate until its preset's duration is over.
 */
#include "packages/camerashake/CameraShaker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

namespace {
/// The enabled shakers of one world, in the order they were enabled; kept by the world.
struct ShakerList {
    std::vector<Handle<CameraShaker>> shakers;
};

std::vector<Handle<CameraShaker>>& ShakersOf(World& world) {
    auto list = world.Subsystem<ShakerList>();
    if (!list) {
        list = std::make_shared<ShakerList>();
        world.SetSubsystem(list);
    }
    return list->shakers;
}

/// A smooth tremble in -1..1 from three sines of unrelated periods.
float Tremble(float t, float seed) {
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    // The weights add up to 1, which keeps the sum within -1..1.
    return 0.5f * std::sin(tau * t + seed) + 0.3f * std::sin(tau * 1.73f * t + 2.1f * seed) +
           0.2f * std::sin(tau * 2.91f * t + 4.7f * seed);
}

float Envelope(const ShakePreset& p, float age) {
    if (age < 0 || age >= p.duration) return 0;
    float e = 1;
    if (p.fadeIn > 0 && age < p.fadeIn) e = age / p.fadeIn;
    const float left = p.duration - age;
    // Where the fades overlap the smaller value wins. With a duration of 0.5 and a fadeOut of 0.3,
    // age 0.35 leaves 0.15 and gives 0.5.
    if (p.fadeOut > 0 && left < p.fadeOut) e = std::min(e, left / p.fadeOut);
    return e;
}
} // namespace

void CameraShaker::OnEnable() { ShakersOf(world()).emplace_back(this); }

void CameraShaker::OnDisable() {
    // Needed here because no LateUpdate of a disabled shaker would take the last offset out.
    Remove();
    shakes.clear();
    std::erase_if(ShakersOf(world()), [this](const Handle<CameraShaker>& h) { return !h || h.Get() == this; });
}

void CameraShaker::Remove() {
    if (!wrote) return;
    Transform* t = transform();
    // Take the last offset back out, unless something else has placed the camera since.
    if (t->localPosition == writtenPosition) t->localPosition -= lastOffset;
    // The turn was multiplied on from the left, so its inverse goes on the left too.
    if (t->localRotation == writtenRotation) t->localRotation = glm::inverse(lastTurn) * t->localRotation;
    wrote = false;
    lastOffset = glm::vec3(0);
    lastTurn = glm::quat(1, 0, 0, 0);
}

void CameraShaker::Shake(const ShakePreset& preset, float scale) {
    if (scale <= 0 || preset.duration <= 0) return;
    // Strength is taken at the start, so changing it later leaves running shakes alone. The
    // counter gives each shake its own seed (1.3, 2.6, ...), so that overlapping ones do not move
    // in step.
    shakes.push_back({preset, scale * strength, 0.0f, 1.3f * static_cast<float>(++started)});
}

void CameraShaker::LateUpdate() {
    // Comes before the empty test, so the pose is also restored once the last shake has ended.
    Remove();
    if (shakes.empty()) return;
    const float dt = static_cast<float>(world().time.deltaTime);
    glm::vec3 move(0), turn(0);
    for (Running& s : shakes) {
        s.age += dt;
        const float e = Envelope(s.preset, s.age) * s.scale;
        const float t = s.age * s.preset.frequency;
        const glm::vec3 wave(Tremble(t, s.seed), Tremble(t, s.seed + 10), Tremble(t, s.seed + 20));
        move += wave * (s.preset.amplitude * e);
        turn += glm::vec3(wave.y, wave.z, wave.x) * (s.preset.rotationAmplitude * e);
    }
    // Dropped after the sum without a jump, since Envelope is already 0 from the full duration on.
    std::erase_if(shakes, [](const Running& s) { return s.age >= s.preset.duration; });
    Transform* tr = transform();
    lastOffset = move;
    lastTurn = glm::quat(glm::radians(turn));
    tr->localPosition += lastOffset;
    tr->localRotation = lastTurn * tr->localRotation;
    // Read back after the change so that Remove can compare for exact equality.
    writtenPosition = tr->localPosition;
    writtenRotation = tr->localRotation;
    wrote = true;
}

std::vector<CameraShaker*> CameraShaker::All(World& world) {
    std::vector<CameraShaker*> out;
    for (const Handle<CameraShaker>& h : ShakersOf(world))
        if (CameraShaker* s = h.Get()) out.push_back(s);
    return out;
}

int CameraShaker::ShakeAll(World& world, const ShakePreset& preset) {
    const auto all = All(world);
    for (CameraShaker* s : all) s->Shake(preset);
    return static_cast<int>(all.size());
}

int CameraShaker::ShakeAllFrom(World& world, const ShakePreset& preset, const glm::vec3& point, float distance) {
    int count = 0;
    for (CameraShaker* s : All(world)) {
        const float d = glm::length(s->transform()->position() - point);
        // Falls off linearly: at distance 10, a camera 4 away gets 0.6. A distance of 0 reaches
        // only a camera exactly at the point.
        const float scale = distance > 0 ? 1.0f - d / distance : (d <= 0 ? 1.0f : 0.0f);
        if (scale <= 0) continue;
        s->Shake(preset, scale);
        ++count;
    }
    return count;
}

void ShakePreset::Bind(Binder<ShakePreset>& b) {
    b.Field("amplitude", &ShakePreset::amplitude);
    b.Field("rotationAmplitude", &ShakePreset::rotationAmplitude);
    b.Field("frequency", &ShakePreset::frequency);
    b.Field("duration", &ShakePreset::duration);
    b.Field("fadeIn", &ShakePreset::fadeIn);
    b.Field("fadeOut", &ShakePreset::fadeOut);
}

void CameraShaker::Bind(Binder<CameraShaker>& b) { b.Field("strength", &CameraShaker::strength); }

void RegisterCameraShakeTypes(ClassDB& db) {
    db.RegisterRecord<ShakePreset>("ShakePreset");
    db.RegisterComponent<CameraShaker>("CameraShaker");
}

} // namespace vq
