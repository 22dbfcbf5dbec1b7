#pragma once
// A blade that spins about its own X axis.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class Fan final : public Component {
public:
    float speed = 0; // content: degrees per second of game time

    void Update() override;

    static void Bind(Binder<Fan>& b);
};

} // namespace vq
