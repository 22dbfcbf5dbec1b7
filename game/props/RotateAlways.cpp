#include "game/props/RotateAlways.h"

#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace vq {

void RotateAlways::FixedUpdate() {
    if (!xRotation && !yRotation && !zRotation) return;
    glm::quat& r = transform()->localRotation;
    const float angle = glm::radians(speed);
    // A turn about an own axis multiplies on the right: the next axis is the one already turned.
    if (xRotation) r = r * glm::angleAxis(angle, glm::vec3(1, 0, 0));
    if (yRotation) r = r * glm::angleAxis(angle, glm::vec3(0, 1, 0));
    if (zRotation) r = r * glm::angleAxis(angle, glm::vec3(0, 0, 1));
    // Hours of small turns would let the rounding grow the quaternion out of unit length.
    r = glm::normalize(r);
}

void RotateAlways::Bind(Binder<RotateAlways>& b) {
    b.Field("speed", &RotateAlways::speed);
    b.Field("xRotation", &RotateAlways::xRotation);
    b.Field("yRotation", &RotateAlways::yRotation);
    b.Field("zRotation", &RotateAlways::zRotation);
}

} // namespace vq
