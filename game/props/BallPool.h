#pragma once
// A trigger zone that drops balls on the car: each entry of the car drops `numberOfBalls` balls,
// one every `timeDelay` seconds, each from one of three markers picked at random.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace vq {

class BallPool final : public Component {
public:
    AssetRef ball;                      // content: the ball template
    Handle<Transform> pos1, pos2, pos3; // content: the drop markers
    int32_t numberOfBalls = 0;          // content: balls per entry
    float timeDelay = 1;                // content: s of game time between drops

    void OnTriggerEnter(Collider& other) override;

    static void Bind(Binder<BallPool>& b);

private:
    // Every entry runs one more of these, also while an earlier one still drops.
    Task DropBalls();
    void DropOne();
};

} // namespace vq
