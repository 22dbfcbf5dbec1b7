/*
 * Plays a clip by sampling its curves onto the objects below the component's own and by sending
 * its events as messages. Awake fills the clip list, Play chooses a clip and poses it at 0, and
 * Update moves the play head, then calls Apply for the pose and FireEvents for the stretch just
 * passed. Both can run code that stops or replaces the clip, so they hold it by a shared pointer,
 * while `serial` tells Update and FireEvents that the clip they began with has been stopped or
 * restarted.
 */
#include "engine/anim/Animation.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace vq {

glm::vec3 AnimationCurve::Sample(float at) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (at <= keys.front().time) return keys.front().value;
    if (at >= keys.back().time) return keys.back().value;
    // The first key after `at`; keys are sorted by time.
    auto next = std::upper_bound(keys.begin(), keys.end(), at, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // A switch has no in-between: false at 0 and true at 2 gives false at 1.9 and true from 2 on.
    if (property == Property::Active) return a.value;
    const float span = b.time - a.time;
    // Keys [1, 10] and [3, 20] sampled at 1.5 give u = 0.25 and the value 12.5.
    const float u = span > 0 ? (at - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

void Animation::Awake() {
    AssetCatalogue* assets = world().assets();
    if (!assets) return;
    for (const AssetRef& ref : clips) {
        if (ref.empty()) continue;
        if (auto c = assets->LoadAnimation(ref.path)) loaded.push_back(std::move(c));
    }
    if (!clip.empty()) {
        defaultClip = assets->LoadAnimation(clip.path);
        if (defaultClip && !Find(defaultClip->name)) loaded.push_back(defaultClip);
    }
}

void Animation::OnEnable() {
    // A clip held while the component was disabled is still in `playing`, so it goes on from its
    // play head instead of starting over.
    if (playAutomatically && !playing && defaultClip) Play();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> added) {
    if (!added) return;
    for (auto& c : loaded)
        if (c->name == added->name) {
            // Compared before `c` is overwritten; afterwards the default could no longer be
            // matched and would stay on the replaced clip. A clip already playing keeps the old
            // data until the next Play.
            if (defaultClip == c) defaultClip = added;
            c = std::move(added);
            return;
        }
    if (!defaultClip) defaultClip = added;
    loaded.push_back(std::move(added));
}

const AnimationClip* Animation::Find(std::string_view name) const {
    for (const auto& c : loaded)
        if (c->name == name) return c.get();
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    std::shared_ptr<const AnimationClip> chosen;
    if (name.empty()) chosen = defaultClip;
    else
        for (const auto& c : loaded)
            if (c->name == name) chosen = c;
    if (!chosen) {
        Debug::LogWarning("animation on " + gameObject()->name + " has no clip \"" + std::string(name) + "\"");
        return false;
    }
    playing = std::move(chosen);
    time = 0;
    startPending = true;
    ++serial;
    Apply(0);
    return true;
}

void Animation::Stop() {
    playing.reset();
    time = 0;
    ++serial;
}

float Animation::Length(std::string_view name) const {
    const AnimationClip* c = Find(name);
    return c ? c->length : 0.0f;
}

bool Animation::Loops(std::string_view name) const {
    const AnimationClip* c = Find(name);
    return c && c->wrapMode == AnimationClip::WrapMode::Loop;
}

float Animation::normalizedTime() const {
    if (!playing || playing->length <= 0) return 0;
    return time / playing->length;
}

void Animation::SetNormalizedTime(float t) {
    if (!playing) return;
    time = std::clamp(t, 0.0f, 1.0f) * playing->length;
    Apply(time);
}

void Animation::Update() {
    if (!playing) return;
    const float length = playing->length;
    const bool loops = playing->wrapMode == AnimationClip::WrapMode::Loop && length > 0;
    const unsigned mine = serial;
    float from = time;
    bool includeFrom = std::exchange(startPending, false);
    time += static_cast<float>(world().time.deltaTime);

    if (!loops) {
        if (time < length) {
            Apply(time);
            FireEvents(from, time, includeFrom);
            return;
        }
        // Set back to the end so that the last pose is exact: at 2.99 of 3 seconds, a 0.02 frame
        // gives 3.01, which becomes 3.
        time = length;
        Apply(length);
        FireEvents(from, length, includeFrom);
        if (serial == mine) playing.reset(); // an event may have started another clip
        return;
    }
    // Each wrap fires the rest of the pass, then the new pass from its start; a very long frame
    // does not replay more than a few passes.
    for (int passes = 0; time >= length && passes < 4; ++passes) {
        // With length 1, a head at 0.9 and a 0.3 frame, this fires the events after 0.9 up to 1;
        // the call after the loop then fires those from 0 to 0.2.
        FireEvents(from, length, includeFrom);
        if (serial != mine) return;
        time -= length;
        from = 0;
        includeFrom = true;
    }
    // Drops the passes the loop left over: a head at 6.5 with length 1 is at 2.5 after four passes
    // and lands on 0.5.
    time = std::fmod(time, length);
    Apply(time);
    FireEvents(from, time, includeFrom);
}

void Animation::Apply(float at) {
    const std::shared_ptr<const AnimationClip> keep = playing; // an activation hook may stop us
    if (!keep) return;
    for (const AnimationCurve& curve : keep->curves) {
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target) continue;
        const glm::vec3 v = curve.Sample(at);
        switch (curve.property) {
        case AnimationCurve::Property::Position: target->localPosition = v; break;
        case AnimationCurve::Property::Rotation: target->SetLocalEulerAngles(v); break;
        case AnimationCurve::Property::Scale: target->localScale = v; break;
        case AnimationCurve::Property::Active: target->gameObject()->SetActive(v.x > 0.5f); break;
        case AnimationCurve::Property::Field:
            for (const auto& c : target->gameObject()->Components())
                if (c->GetClassInfo() && c->GetClassInfo()->name == curve.component)
                    ClassDB::SetField(*c, curve.field, Value::Float(v.x));
            break;
        }
    }
}

void Animation::FireEvents(float from, float to, bool includeFrom) {
    const std::shared_ptr<const AnimationClip> keep = playing;
    if (!keep) return;
    const unsigned mine = serial;
    Handle<GameObject> self(gameObject());
    for (const AnimationEvent& e : keep->events) {
        // An event exactly at `from` fired in the step before, so it counts only when a pass
        // begins there.
        const bool passed = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!passed) continue;
        GameObject* go = self.Get();
        // The receiver of the previous event may have destroyed this object, hence the handle.
        if (!go || go->IsDestroyed()) return;
        if (go->SendMessage(e.function, e.argument) == 0)
            Debug::LogWarning("animation event \"" + e.function + "\" of clip \"" + keep->name + "\" on " + go->name +
                              " has no receiver");
        if (serial != mine) return; // the event stopped or restarted the animation
    }
}

void Animation::Bind(Binder<Animation>& b) {
    b.Field("clips", &Animation::clips);
    b.Field("clip", &Animation::clip);
    b.Field("playAutomatically", &Animation::playAutomatically);
    b.Op("Play", &Animation::PlayClip);
    b.Op("Stop", &Animation::Stop);
}

void RegisterAnimationTypes(ClassDB& db) { db.RegisterComponent<Animation>("Animation"); }

} // namespace vq
