#pragma once
// Counts a number label up to a target: after a start delay, each frame adds frame time times
// the counting speed until the shown value reaches the target. Once the count has ended (the
// shown value is not below the target) it does not start again.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class Text;

class ScoreCount final : public Component {
public:
    Handle<Text> field;
    float countingSpeed = 1; // units per second
    int targetScore = 0;
    float currentDisplayScore = 0;
    float delay = 0; // seconds of game time before counting

    void Start() override;
    void Update() override;

    /// True while the label is still counting or waiting to.
    bool counting() const { return !ended; }

    static void Bind(Binder<ScoreCount>& b);

private:
    Task CR_Count();
    bool waiting = true;
    bool ended = false;
};

} // namespace vq
