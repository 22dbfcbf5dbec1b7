#pragma once
// The package's film camera: looks at its target from where it stands, and goes back to where the
// scene placed it when asked.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vq {

/// A film camera of the package: it looks at its target from where it stands and can be put
/// back where the scene placed it.
class CinematicCamera final : public Component {
public:
    Handle<Transform> target;
    float fieldOfView = 45;

    void Awake() override;
    void LateUpdate() override;
    /// Back to the position and rotation it had when the scene woke up.
    void ResetPosition();

    static void Bind(Binder<CinematicCamera>& b);

private:
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1, 0, 0, 0};
};

} // namespace vq
