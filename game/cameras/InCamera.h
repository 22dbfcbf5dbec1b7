#pragma once
// The glide camera: starts at the chase camera and glides to its end point.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace vq {

class InCamera final : public Component {
public:
    float movementTime = 20;
    float lerpValue = 0;
    Handle<Transform> endPos; // content
    void OnEnable() override;
    void Update() override;
    static void Bind(Binder<InCamera>& b);
};

} // namespace vq
