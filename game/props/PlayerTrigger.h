#pragma once
// A trigger volume that calls its event when the player's car drives in: how a course starts a
// piece of scenery (a drawbridge coming down, a sequence of moves) as the car approaches.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class PlayerTrigger final : public Component {
public:
    Event onPlayerEnter; // content
    bool once = true;    // content: fire on the first entry only

    void OnTriggerEnter(Collider& other) override;

    static void Bind(Binder<PlayerTrigger>& b);

private:
    bool fired = false;
};

} // namespace vq
