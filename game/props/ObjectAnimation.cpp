/*
 * Turns the content's settings into endlessly looping tweens on the object's own transform, chosen
 * once in Start. A sequence excludes everything else; otherwise a linear move and a rotation may
 * run side by side, and a path wins over an end point. `t` holds the tween started last and is the
 * one PauseAnim and StartAgain act on, while `movement` keeps the move, so that OnDisable can
 * still stop it after a rotation has taken over `t`.
 */
#include "game/props/ObjectAnimation.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace vq {

void ObjectAnimation::Start() {
    if (sequence) {
        StartCoroutine(SequenceMovement());
        return;
    }
    Transform& self = *transform();
    if (linearMovement) {
        if (alongPath) {
            if (trans) {
                // Markers replace the points set in `path`; empty handles are skipped, so the path
                // may end up with fewer points than `transPath` has entries.
                path.clear();
                for (const Handle<Transform>& marker : transPath)
                    if (marker) path.push_back(marker->position());
            }
            t = tween::Path(self, path, duration, pathType, pathMode, resolution)
                    .SetDelay(delay)
                    .SetLoops(-1, loopType)
                    .SetEase(ease);
            movement = t;
        } else if (toEnd) {
            glm::vec3 end = finalPosition;
            if (trans) {
                if (tran) end = tran->position();
                else
                    Debug::LogWarning("ObjectAnimation of " + gameObject()->name +
                                      " has no end marker; using its final position");
            }
            t = tween::Move(self, end, duration).SetLoops(-1, loopType).SetEase(ease).SetDelay(delay);
            movement = t;
            // Counted from Start, not from the end of `delay`: with a duration of 4 and no delay
            // the call comes after 2 seconds, half-way through the first pass. It is scheduled
            // once, and StartAgain does not schedule another.
            if (pause) Invoke("PauseAnim", duration * 0.5);
        } else {
            Debug::Log("Please select the axis or path check for linear movement of " + gameObject()->name);
        }
    }
    if (rotational) {
        t = (global ? tween::Rotate(self, angles, duration) : tween::LocalRotate(self, angles, duration))
                .SetLoops(-1, loopType)
                .SetEase(ease)
                .SetDelay(delay);
    }
}

void ObjectAnimation::OnDisable() {
    // Stops where it is; Start does not run again, so enabling it later does not restart it.
    t.Kill();
    movement.Kill();
}

void ObjectAnimation::PauseAnim() {
    t.Pause();
    Debug::Log("Pause called");
    Invoke("StartAgain", pauseTime);
}

void ObjectAnimation::StartAgain() { t.Play(); }

Task ObjectAnimation::SequenceMovement() {
    co_await WaitSeconds(1);
    tween::Tween chain = tween::Sequence(world());
    Transform& self = *transform();
    for (size_t i = 0; i < squencePositions.size(); ++i) {
        // Each move is an offset from where the previous one ended: (0,2,0) then (3,0,0) finishes
        // at (3,2,0) from the start, after two durations. The turns below are placed at time 0 of
        // the chain instead of after their moves, and each takes half a duration.
        chain.Append(tween::Move(self, squencePositions[i], duration).SetRelative().SetEase(ease));
        // A chain given fewer turns than moves simply turns less.
        if (i < squenceRotations.size())
            chain.Insert(0, tween::Rotate(self, squenceRotations[i], duration * 0.5f).SetEase(ease));
    }
    chain.SetLoops(-1, tween::LoopType::Yoyo);
    t = chain;
}

void ObjectAnimation::Bind(Binder<ObjectAnimation>& b) {
    b.Field("delay", &ObjectAnimation::delay);
    b.Field("duration", &ObjectAnimation::duration);
    b.Field("transPath", &ObjectAnimation::transPath);
    b.Field("path", &ObjectAnimation::path);
    b.Field("resolution", &ObjectAnimation::resolution);
    b.Field("finalPosition", &ObjectAnimation::finalPosition);
    b.Field("loopType", &ObjectAnimation::loopType);
    b.Field("ease", &ObjectAnimation::ease);
    b.Field("tran", &ObjectAnimation::tran);
    b.Field("trans", &ObjectAnimation::trans);
    b.Field("linearMovement", &ObjectAnimation::linearMovement);
    b.Field("rotational", &ObjectAnimation::rotational);
    b.Field("global", &ObjectAnimation::global);
    b.Field("local", &ObjectAnimation::local);
    b.Field("alongPath", &ObjectAnimation::alongPath);
    b.Field("toEnd", &ObjectAnimation::toEnd);
    b.Field("sequence", &ObjectAnimation::sequence);
    b.Field("pause", &ObjectAnimation::pause);
    b.Field("pauseTime", &ObjectAnimation::pauseTime);
    b.Field("squencePositions", &ObjectAnimation::squencePositions);
    b.Field("squenceRotations", &ObjectAnimation::squenceRotations);
    b.Field("pathType", &ObjectAnimation::pathType);
    b.Field("pathMode", &ObjectAnimation::pathMode);
    b.Field("angles", &ObjectAnimation::angles);
    b.Field("rotateMode", &ObjectAnimation::rotateMode);
    // Start and PauseAnim hand these two names to Invoke as strings, so a rename has to change
    // both places.
    b.Op("PauseAnim", &ObjectAnimation::PauseAnim);
    b.Op("StartAgain", &ObjectAnimation::StartAgain);
}

} // namespace vq
