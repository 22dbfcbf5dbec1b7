#pragma once
// The countdown of the game scene: shows "3", "2", "1", "GO" one step per call, with their
// sounds, and on "GO" hands the vehicle to the player.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace vq {

class CountdownHandler final : public Component {
public:
    std::vector<Handle<GameObject>> countdownObj; // content: the steps in order
    float countdownShowDelay = 1;                 // content: seconds between steps, for the content that drives them

    void EnableCountdownObj();
    void CountdownFinishHandling();
    int nextStep() const { return index; }

    static void Bind(Binder<CountdownHandler>& b);

private:
    int index = 0;
};

} // namespace vq
