#pragma once
// The camera a scene is seen through: a plain component that the renderer reads each frame.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vq {

class Camera final : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;           // the enabled camera with the highest depth draws
    bool motionBlur = false; // blends the last frames together while on
    /// What the view must keep in sight (a chased car): static scenery that stands between the
    /// camera and this point, or `focusRadius` metres beside or below it, is drawn faded.
    glm::vec3 focus{0};
    float focusRadius = 0; // m; 0: nothing is kept in sight

    /// The camera the renderer uses: the enabled one with the highest depth, or nullptr.
    static Camera* main(const World& world);
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    static void Bind(Binder<Camera>& b);
};

} // namespace vq
