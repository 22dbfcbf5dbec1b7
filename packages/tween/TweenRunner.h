#pragma once
// The tweens' runner: one per world, advancing its tweens once per frame after the game's updates.

#include "packages/tween/Node.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace vq::tween {

class TweenRunner final : public Component {
public:
    std::vector<std::shared_ptr<Node>> nodes;

    void Update() override {
        World& w = world();
        const double dt = w.time.deltaTime;
        const size_t count = nodes.size(); // tweens made during callbacks wait for the next frame
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Node> n = nodes[i];
            if (n->killed || n->inSequence) continue;
            if (n->targetGone()) {
                n->killed = true;
                continue;
            }
            if (n->paused || n->complete || n->createdFrame == w.time.frameCount) continue;
            n->position += dt;
            if (n->position < n->delay) continue;
            n->Goto(n->position - n->delay);
            if (n->complete && n->autoKill) n->killed = true;
        }
        std::erase_if(nodes, [](const std::shared_ptr<Node>& n) { return n->killed || n->inSequence; });
    }
    void OnDestroy() override {
        for (auto& n : nodes) n->killed = true;
        nodes.clear();
    }
};

} // namespace vq::tween
