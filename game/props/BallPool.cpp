/*
 * Drops a series of balls when a collider tagged Player enters the trigger. The entry starts a
 * coroutine that alternates DropOne with a wait; DropOne places a fresh copy of the template at a
 * random marker.
 */
#include "game/props/BallPool.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/props/PropRandom.h"

namespace vq {

void BallPool::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Player")) StartCoroutine(DropBalls());
}

Task BallPool::DropBalls() {
    // The wait follows the drop, so 3 balls at 1 s fall at about 0, 1 and 2 s. A drop that fails
    // still uses up its turn.
    for (int32_t i = 0; i < numberOfBalls; ++i) {
        DropOne();
        co_await WaitSeconds(timeDelay);
    }
}

void BallPool::DropOne() {
    // Both bounds can come up: 0, 1 and 2 stand for pos1, pos2 and pos3, hence r + 1 in the
    // warning.
    const int r = PropRandom::Int(0, 2);
    const Transform* marker = (r == 0 ? pos1 : r == 1 ? pos2 : pos3).Get();
    if (!marker) {
        Debug::LogWarning("BallPool " + gameObject()->name + " has no marker pos" + std::to_string(r + 1));
        return;
    }
    if (ball.empty() || !world().assets()) {
        Debug::LogWarning("BallPool " + gameObject()->name + " has no ball to drop");
        return;
    }
    GameObject* dropped = world().assets()->Instantiate(ball.path, world());
    if (!dropped) return; // the catalogue has said why
    dropped->transform()->SetPosition(marker->position());
    dropped->transform()->SetRotation(marker->rotation());
}

void BallPool::Bind(Binder<BallPool>& b) {
    b.Field("ball", &BallPool::ball);
    b.Field("pos1", &BallPool::pos1);
    b.Field("pos2", &BallPool::pos2);
    b.Field("pos3", &BallPool::pos3);
    b.Field("numberOfBalls", &BallPool::numberOfBalls);
    b.Field("timeDelay", &BallPool::timeDelay);
}

} // namespace vq
