#pragma once
// A burst of gold coins over the screen: they spring out from the middle, fly up to the coin
// counter and fade. The effect's clip drives `progress` from 0 to 1 and, at its end, removes the
// effect; the coins never take the pointer.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace vq {

class CoinBurst final : public Component {
public:
    std::vector<Handle<GameObject>> coins; // content
    float progress = 0;                    // content: driven by the clip, 0..1
    glm::vec2 targetAnchor{1, 1};          // content: where the coin counter sits on the screen
    glm::vec2 target{-300, -85};           // content: the counter's place from that anchor, canvas units
    float burstRadius = 220;               // content: canvas units
    float coinSize = 72;                   // content: canvas units

    void Start() override;
    void LateUpdate() override;
    /// The clip's last event: the effect is over.
    void OnBurstEnd();

    static void Bind(Binder<CoinBurst>& b);

private:
    void Place();
};

} // namespace vq
