#pragma once
// A holder of the camera-zone switchboard: switches its cinematic camera on, and sends it back.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

class RandomCamera final : public Component {
public:
    Handle<GameObject> cam; // content: the cinematic camera object this holder switches
    void On_Camera();
    void Off_Camera();
    static void Bind(Binder<RandomCamera>& b);
};

} // namespace vq
