/*
 * Builds tweens, groups them into sequences and writes their values into the scene. Each maker
 * creates a node through Make, which also registers it with the world's runner, so a tween plays
 * without being started by hand. The runner then calls Goto once a frame; Goto calls Capture on
 * first use, to read the starting value, and Apply to write the eased one. A Tween handle shares
 * its node with the runner, so settings and Kill take effect through flags the runner reads. A
 * sequence takes over the timing of its steps, which the runner then drops from its list.
 */
#include "packages/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/tween/Node.h"
#include "packages/tween/TweenRunner.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vq::tween {

namespace {

// Extrapolates when p leaves 0..1, which lets the Back and Elastic curves overshoot the goal.
template <class V> V Lerp(const V& a, const V& b, float p) { return a + (b - a) * p; }

/// A tween of one value read and written through two functions.
template <class V> struct ValueNode : Node {
    // Both functions usually hold bare references into the scene. Goto checks that the target
    // still exists before it reaches them, so the target must be the object that owns the value.
    std::function<V()> get;
    std::function<void(const V&)> set;
    V from{}, to{}, goal{};
    // Runs at the first Goto rather than at creation, so a tween chained after another starts from
    // where that one left the value. With relative set, a value of 2 and a goal of 3 give an end
    // of 5.
    void Capture() override {
        from = get();
        to = relative ? from + goal : goal;
    }
    void Apply(float p) override { set(Lerp(from, to, p)); }
    // Moves both ends on by one run: 2 to 5 becomes 5 to 8.
    void Shift() override {
        const V step = to - from;
        from = to;
        to = to + step;
    }
};

// Keeps from and to as quaternions; goal stays in Euler degrees until Capture, when relative is
// known.
struct RotationNode : Node {
    Transform* t = nullptr;
    bool local = false;
    glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
    glm::vec3 goal{0};
    glm::quat Read() const { return local ? t->localRotation : t->rotation(); }
    void Capture() override {
        from = Read();
        const glm::quat g(glm::radians(goal));
        // The offset multiplies from the left, so a relative turn goes about the axes of the
        // world, or of the parent when local is set, not about the object's own.
        to = relative ? g * from : g;
    }
    void Apply(float p) override {
        const glm::quat q = glm::normalize(glm::slerp(from, to, p)); // slerp takes the short arc
        if (local) t->localRotation = q;
        else t->SetRotation(q);
    }
    void Shift() override {
        // The rotation that carries from onto to, applied once more to to. Normalizing stops
        // rounding errors from growing over many loops.
        const glm::quat step = to * glm::inverse(from);
        from = to;
        to = glm::normalize(step * to);
    }
};

// Turns the path into a polyline with running lengths at Capture, then finds positions by distance
// so that speed does not depend on how the points are spaced.
struct PathNode : Node {
    Transform* t = nullptr;
    std::vector<glm::vec3> points;
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Ignore;
    int resolution = 10;
    std::vector<glm::vec3> samples;
    std::vector<float> lengths; // arc length at each sample
    void Capture() override {
        std::vector<glm::vec3> wp{t->position()};
        wp.insert(wp.end(), points.begin(), points.end());
        samples.clear();
        // A curve needs at least three points, the current position included; with fewer, the
        // points themselves serve as samples.
        if (type == PathType::Linear || wp.size() < 3) {
            samples = wp;
        } else {
            const int steps = std::max(resolution, 1);
            // Clamping the index repeats the first and last points, which gives the end segments
            // the outer neighbours the curve formula needs.
            auto at = [&](int i) { return wp[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(wp.size()) - 1))]; };
            for (int s = 0; s + 1 < static_cast<int>(wp.size()); ++s) {
                const glm::vec3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
                // Each segment yields its start but not its end, which the next one supplies; the
                // last point is added after the loop. Four points at resolution 10 make 3 * 10 + 1
                // = 31 samples.
                for (int k = 0; k < steps; ++k) {
                    const float u = static_cast<float>(k) / static_cast<float>(steps);
                    const float u2 = u * u, u3 = u2 * u;
                    samples.push_back(0.5f *
                                      ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3));
                }
            }
            samples.push_back(wp.back());
        }
        lengths.assign(samples.size(), 0.0f);
        for (size_t i = 1; i < samples.size(); ++i)
            lengths[i] = lengths[i - 1] + glm::length(samples[i] - samples[i - 1]);
    }
    void Apply(float p) override {
        if (samples.empty()) return;
        // With no length to travel, the object is simply put at the last sample, which avoids
        // searching among equal lengths.
        if (samples.size() == 1 || lengths.back() <= 0) {
            t->SetPosition(samples.back());
            return;
        }
        const float want = std::clamp(p, 0.0f, 1.0f) * lengths.back();
        // Finds the first sample beyond the wanted distance. With lengths 0, 3, 7 and p = 0.5,
        // want is 3.5, i is 2 and u is 0.5 / 4 = 0.125. At p = 1 the search runs off the end, so
        // the clamp below brings it back to the last segment.
        size_t i = static_cast<size_t>(std::upper_bound(lengths.begin(), lengths.end(), want) - lengths.begin());
        i = std::clamp<size_t>(i, 1, samples.size() - 1);
        const float seg = lengths[i] - lengths[i - 1];
        const float u = seg > 0 ? (want - lengths[i - 1]) / seg : 1.0f;
        t->SetPosition(Lerp(samples[i - 1], samples[i], std::clamp(u, 0.0f, 1.0f)));
        glm::vec3 dir = samples[i] - samples[i - 1];
        if (loopType == LoopType::Yoyo &&
            (static_cast<long>(std::floor(position / std::max(duration, 1e-6f))) % 2 == 1))
            dir = -dir;
        if (mode == PathMode::Ignore || glm::length(dir) < 1e-6f) return;
        if (mode == PathMode::TopDown2D) dir.y = 0;
        if (mode == PathMode::Sidescroller2D) dir.z = 0;
        // Flattening can leave nothing, as on a vertical stretch in TopDown2D. The object then
        // keeps its rotation, since a zero vector cannot be normalized.
        if (glm::length(dir) < 1e-6f) return;
        dir = glm::normalize(dir);
        if (mode == PathMode::Sidescroller2D) {
            // Turns the object's X axis along the path: straight up gives 90 degrees about Z.
            t->SetRotation(glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1)));
            return;
        }
        // Looking almost straight up or down would make the usual up vector parallel to dir and
        // leave the rotation undefined, so Z takes its place.
        const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        t->SetRotation(glm::quatLookAtLH(dir, up));
    }
};

// Plays its steps by calling their Goto with times derived from its own. The shared pointers keep
// the steps alive once the runner has let go of them.
struct SequenceNode : Node {
    struct Step {
        std::shared_ptr<Node> node;
        double at = 0;
    };
    std::vector<Step> steps;
    // Where the latest appended or inserted step starts; Join reuses it.
    double lastStart = 0;
    // The time of the previous Apply, compared with the new one to tell forward from backward.
    double lastTime = 0;
    // The duration is the latest end among the steps. Their delay, duration and loops count as
    // they stand at this call, so set them before adding the step.
    void Recompute() {
        double end = 0;
        for (const Step& s : steps) end = std::max(end, s.at + s.node->Total());
        duration = static_cast<float>(end);
    }
    void Apply(float p) override {
        const double time = static_cast<double>(p) * duration;
        auto visit = [&](Step& s) {
            Node& n = *s.node;
            if (n.killed || n.targetGone()) return;
            const double local = time - s.at - n.delay;
            const double len = n.Total() - n.delay;
            if (local < 0) {
                // Writes the starting value back. A step that never started is left alone, as Goto
                // would capture its start too early.
                if (n.started) n.Goto(0); // rewound past its start
                return;
            }
            // A step already past its end is held there; Goto runs its completion callbacks only
            // on the first such call.
            n.Goto(std::min(local, len));
        };
        // Backwards the later steps are undone first, so that chained moves unwind in order.
        if (time >= lastTime)
            for (Step& s : steps) visit(s);
        else
            for (auto it = steps.rbegin(); it != steps.rend(); ++it) visit(*it);
        lastTime = time;
    }
};

/// Where a world keeps its tween runner.
struct TweenRunnerSlot {
    Handle<TweenRunner> runner;
};

// Looks without creating, so Count and KillAll do not add a runner to a world that has none.
TweenRunner* FindRunner(const World& w) {
    auto slot = w.Subsystem<TweenRunnerSlot>();
    return slot ? slot->runner.Get() : nullptr;
}

// Creates the runner on first use and again if its object has been destroyed. It is kept across
// scene loads.
TweenRunner& RunnerOf(World& w) {
    auto slot = w.Subsystem<TweenRunnerSlot>();
    if (!slot) {
        slot = std::make_shared<TweenRunnerSlot>();
        w.SetSubsystem(slot);
    }
    Handle<TweenRunner>& h = slot->runner;
    if (!h) {
        GameObject* go = w.CreateGameObject("Tweens");
        w.DontDestroyOnLoad(go);
        h = go->AddComponent<TweenRunner>();
    }
    return *h;
}

// The recorded frame makes the runner skip the tween until the next one, leaving time to chain
// settings or add it to a sequence. hasTarget tells a node that never had a target from one whose
// target is gone.
template <class N> std::shared_ptr<N> Make(World& w, Object* target) {
    auto n = std::make_shared<N>();
    n->world = &w;
    n->createdFrame = w.time.frameCount;
    if (target) {
        n->target = Handle<Object>(target);
        n->hasTarget = true;
    }
    RunnerOf(w).nodes.push_back(n);
    return n;
}

template <class V>
Tween Value(Component& owner, std::function<V()> get, std::function<void(const V&)> set, const V& goal,
            float duration) {
    auto n = Make<ValueNode<V>>(owner.gameObject()->world(), &owner);
    n->get = std::move(get);
    n->set = std::move(set);
    n->goal = goal;
    n->duration = duration;
    return Tween(n);
}

Tween RotateImpl(Transform& t, const glm::vec3& degrees, float duration, bool local) {
    auto n = Make<RotationNode>(t.gameObject()->world(), &t);
    n->t = &t;
    n->local = local;
    n->goal = degrees;
    n->duration = duration;
    return Tween(n);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Handle operations

bool Tween::active() const { return node && !node->killed; }
bool Tween::isPlaying() const { return active() && !node->paused && !node->complete; }
// Stays true after auto-kill, unlike active.
bool Tween::isComplete() const { return node && node->complete; }
float Tween::duration() const { return node ? node->duration : 0.0f; }

Tween& Tween::SetEase(Ease ease) {
    if (node) node->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (node) node->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (node) {
        // Every negative count means endless. A count of 0 is kept, but Goto and Total treat it as
        // one run.
        node->loops = count < 0 ? -1 : count;
        node->loopType = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (node) node->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Read by Capture, so it has no effect once the tween has started.
    if (node) node->relative = relative;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    // Callbacks add up and run in the order they were added.
    if (node) node->onComplete.push_back(std::move(fn));
    return *this;
}

void Tween::Pause() {
    if (active()) node->paused = true;
}
void Tween::Play() {
    if (active()) node->paused = false;
}
void Tween::PlayForward() { Play(); }

void Tween::Kill(bool complete) {
    if (!active()) return;
    // Goto counts from the end of the delay, hence the subtraction: delay 1, duration 2 and 3
    // loops make Total 7 and Goto(6). It must come before killed is set, because Goto ignores a
    // killed node; it also runs the completion callbacks.
    if (complete) node->Goto(node->Total() - node->delay);
    node->killed = true;
    if (auto* seq = dynamic_cast<SequenceNode*>(node.get()))
        for (auto& s : seq->steps) s.node->killed = true;
}

namespace {
// Returns null for a handle that is not a sequence, an empty step, the sequence itself or a tween
// already in a sequence. Otherwise it marks the step as taken, so the caller must go on to add it.
SequenceNode* AsSequence(const Tween& seq, const Tween& t) {
    auto* s = seq.node ? dynamic_cast<SequenceNode*>(seq.node.get()) : nullptr;
    if (!s || !t.node || t.node == seq.node || t.node->inSequence) return nullptr;
    t.node->inSequence = true;
    return s;
}
} // namespace

Tween& Tween::Append(const Tween& t) {
    if (SequenceNode* s = AsSequence(*this, t)) {
        // After steps of 2 s and 1 s, the next one starts at 3.
        s->lastStart = s->duration;
        s->steps.push_back({t.node, s->lastStart});
        s->Recompute();
    }
    return *this;
}

Tween& Tween::Join(const Tween& t) {
    if (SequenceNode* s = AsSequence(*this, t)) {
        // Leaves lastStart alone, so several joins in a row all start together.
        s->steps.push_back({t.node, s->lastStart});
        s->Recompute();
    }
    return *this;
}

Tween& Tween::Insert(float seconds, const Tween& t) {
    if (SequenceNode* s = AsSequence(*this, t)) {
        // Later joins line up with the inserted step; steps already present are not moved.
        s->lastStart = std::max(0.0f, seconds);
        s->steps.push_back({t.node, s->lastStart});
        s->Recompute();
    }
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    // Adds no step, only length: after 2 s of steps and an interval of 0.5, the next Append starts
    // at 2.5.
    if (auto* s = node ? dynamic_cast<SequenceNode*>(node.get()) : nullptr) s->duration += std::max(0.0f, seconds);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Tween makers

Tween Move(Transform& t, const glm::vec3& to, float duration) {
    return Value<glm::vec3>(
        t, [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, to, duration);
}

Tween LocalMove(Transform& t, const glm::vec3& to, float duration) {
    return Value<glm::vec3>(
        t, [&t] { return t.localPosition; }, [&t](const glm::vec3& v) { t.localPosition = v; }, to, duration);
}

Tween Rotate(Transform& t, const glm::vec3& degrees, float duration) { return RotateImpl(t, degrees, duration, false); }
Tween LocalRotate(Transform& t, const glm::vec3& degrees, float duration) {
    return RotateImpl(t, degrees, duration, true);
}

Tween Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

Tween Scale(Transform& t, const glm::vec3& to, float duration) {
    return Value<glm::vec3>(
        t, [&t] { return t.localScale; }, [&t](const glm::vec3& v) { t.localScale = v; }, to, duration);
}

Tween Path(Transform& t, std::vector<glm::vec3> points, float duration, PathType type, PathMode mode, int resolution) {
    auto n = Make<PathNode>(t.gameObject()->world(), &t);
    n->t = &t;
    n->points = std::move(points);
    n->type = type;
    n->mode = mode;
    n->resolution = resolution;
    n->duration = duration;
    return Tween(n);
}

Tween Fill(Image& image, float to, float duration) {
    return Value<float>(
        image, [&image] { return image.fillAmount; },
        [&image](const float& v) { image.fillAmount = std::clamp(v, 0.0f, 1.0f); }, to, duration);
}

Tween Fade(Image& image, float to, float duration) {
    return Value<float>(
        image, [&image] { return image.color.a; }, [&image](const float& v) { image.color.a = v; }, to, duration);
}

Tween Fade(Text& text, float to, float duration) {
    return Value<float>(
        text, [&text] { return text.color.a; }, [&text](const float& v) { text.color.a = v; }, to, duration);
}

// Only the widget's lifetime is watched, so field must be a member of that widget.
Tween AnchoredMove(Component& widget, glm::vec2& field, const glm::vec2& to, float duration) {
    return Value<glm::vec2>(
        widget, [&field] { return field; }, [&field](const glm::vec2& v) { field = v; }, to, duration);
}

Tween Size(Component& widget, glm::vec2& field, const glm::vec2& to, float duration) {
    return AnchoredMove(widget, field, to, duration);
}

Tween To(Component& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Value<float>(
        owner, std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration);
}

Tween Sequence(World& world) {
    auto n = Make<SequenceNode>(world, nullptr);
    // The default OutQuad would bend the time of every step; each step applies its own curve
    // instead.
    n->ease = Ease::Linear;
    return Tween(n);
}

int Count(World& world) {
    TweenRunner* runner = FindRunner(world);
    if (!runner) return 0;
    int n = 0;
    // Paused tweens and finished ones kept without auto-kill count; steps count only through their
    // sequence.
    for (auto& node : runner->nodes) n += !node->killed && !node->inSequence;
    return n;
}

void KillAll(World& world) {
    TweenRunner* runner = FindRunner(world);
    if (!runner) return;
    // Kill only sets flags here and leaves the list as it is, so this can be called from a tween's
    // callback while the runner is looping over it.
    for (auto& node : runner->nodes) Tween(node).Kill();
}

} // namespace vq::tween
