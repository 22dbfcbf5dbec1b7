#pragma once
// The fly-out camera: starts at the chase camera, glides to one of its end points while it looks
// at the car, and flies back to the chase camera when it returns.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace vq {

class Camera;

class OnCamera final : public Component {
public:
    Handle<Transform> target;
    std::vector<Handle<Transform>> endPos; // content
    float movementTime = 10;
    float lerpValue = 0;
    float revLerp = 0;
    float fov = 0;
    float fov_lerpValue = 0;
    float cameraTime = 5;
    int i = 0;
    bool s = false;
    bool fovLerping = false;
    bool rev_fov = false;
    float rev_fov_lerpValue = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Return();
    void Off();
    static void Bind(Binder<OnCamera>& b);

private:
    Camera* Lens() const;
};

} // namespace vq
