#pragma once
// A sequence of move, rotate and scale steps, built paused when the scene wakes up and played
// forward by a scene event.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "game/props/TweenData.h"
#include "packages/tween/Tween.h"

#include <vector>

namespace vq {

class TweenSequencer final : public Component {
public:
    std::vector<TweenData> tweenDataArray;
    tween::Tween mySequence;
    bool sequenceTriggered = false;

    void Awake() override;

    void BuildSequence();
    void StartSequence();

    static void Bind(Binder<TweenSequencer>& b);
};

} // namespace vq
