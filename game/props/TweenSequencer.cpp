/*
 * Turns a configured list of steps into one paused tween sequence and plays it forward on request.
 * Awake has to create the sequence in the component's world before BuildSequence can fill it;
 * StartSequence then runs whatever was built. Each step's tween is made while building, so a
 * move's destination comes from where the object stands at that moment, not from where it stands
 * when playback begins.
 */
#include "game/props/TweenSequencer.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace vq {

tween::Tween TweenData::GetTween() const {
    Transform* target = objectToTween.Get();
    if (!target) return {};
    switch (tweenType) {
    case TweenType::Move: return tween::Move(*target, target->position() + positionOffset, duration);
    case TweenType::Rotate: return tween::Rotate(*target, targetRotation, duration);
    case TweenType::Scale: return tween::Scale(*target, targetScale, duration);
    }
    return {};
}

void TweenData::Bind(Binder<TweenData>& b) {
    b.Field("tweenType", &TweenData::tweenType);
    b.Field("objectToTween", &TweenData::objectToTween);
    b.Field("positionOffset", &TweenData::positionOffset);
    b.Field("duration", &TweenData::duration);
    b.Field("targetRotation", &TweenData::targetRotation);
    b.Field("targetScale", &TweenData::targetScale);
    b.Field("join", &TweenData::join);
}

void TweenSequencer::Awake() {
    mySequence = tween::Sequence(world());
    BuildSequence();
}

void TweenSequencer::BuildSequence() {
    mySequence.Pause();
    mySequence.SetAutoKill(false);
    for (const TweenData& step : tweenDataArray) {
        tween::Tween t = step.GetTween();
        // A step with a missing object or an unknown kind gives an inactive tween and is left out;
        // the steps after it are still added in list order.
        if (!t.active()) continue;
        if (step.join) mySequence.Join(t);
        else mySequence.Append(t);
    }
}

void TweenSequencer::StartSequence() {
    Debug::Log("Start Sequence on " + gameObject()->name);
    mySequence.PlayForward();
}

void TweenSequencer::Bind(Binder<TweenSequencer>& b) {
    b.Field("tweenDataArray", &TweenSequencer::tweenDataArray);
    b.Field("sequenceTriggered", &TweenSequencer::sequenceTriggered);
    b.Op("StartSequence", &TweenSequencer::StartSequence);
    b.Op("BuildSequence", &TweenSequencer::BuildSequence);
}

} // namespace vq
