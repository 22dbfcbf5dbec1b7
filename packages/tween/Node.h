#pragma once
// The tween itself, behind the Tween handle: its settings, its state, and how it puts its value
// at a given time of its runs. The kinds of tween (values, rotations, paths, sequences) derive
// from it in Tween.cpp.

#include "packages/tween/Ease.h"
#include "packages/tween/Tween.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq::tween {

struct Node {
    virtual ~Node() = default;

    // Settings.
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool relative = false;

    // State.
    World* world = nullptr;
    Handle<Object> target; // the object written; the tween stops when it is gone
    bool hasTarget = false;
    bool killed = false;
    bool paused = false;
    bool started = false; // start values taken
    bool complete = false;
    bool inSequence = false;
    uint64_t createdFrame = 0;
    double position = 0; // seconds advanced, delay included
    long runIndex = 0;   // runs finished, for incremental loops
    std::vector<std::function<void()>> onComplete;

    bool targetGone() const { return hasTarget && !target; }
    /// Seconds from the start of the delay to the end of the last run (one run when endless).
    double Total() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : std::max(loops, 1)); }

    virtual void Capture() {}
    /// Writes the value at eased progress `p` of the current run.
    virtual void Apply(float p) = 0;
    /// Incremental loops: the next run goes on from where this one ended.
    virtual void Shift() {}

    /// Puts the tween at `t` seconds after its delay.
    void Goto(double t) {
        if (killed || targetGone()) return;
        if (!started) {
            started = true;
            Capture();
        }
        bool ended = false;
        if (duration <= 0) {
            ended = loops >= 0;
            Apply(Evaluate(ease, 1));
        } else {
            long run = static_cast<long>(std::floor(t / duration));
            double local = t - static_cast<double>(run) * duration;
            if (loops >= 0 && run >= std::max(loops, 1)) {
                run = std::max(loops, 1) - 1;
                local = duration;
                ended = true;
            }
            if (loopType == LoopType::Incremental)
                for (; runIndex < run; ++runIndex) Shift();
            float p = static_cast<float>(local / duration);
            if (loopType == LoopType::Yoyo && run % 2 == 1) p = 1 - p;
            Apply(Evaluate(ease, p));
        }
        if (ended && !complete) {
            complete = true;
            for (auto& fn : std::vector<std::function<void()>>(onComplete)) fn();
        } else if (!ended) {
            complete = false;
        }
    }
};

} // namespace vq::tween
