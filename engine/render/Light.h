#pragma once
// A light of the scene: a plain component that the renderer reads each frame.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace vq {

enum class LightType { Directional, Point, Spot };

/// The sun (one directional light, shadowed) or a point or spot light. A disabled light, or one
/// at intensity 0, gives no light.
class Light final : public Component {
public:
    LightType type = LightType::Point; // content
    glm::vec3 color{1, 1, 1};          // content
    float intensity = 1;               // content
    float range = 10;                  // content, point and spot
    float spotAngle = 30;              // content, full cone in degrees
    bool shadows = true;               // content, the sun only

    static void Bind(Binder<Light>& b);
};

} // namespace vq
