/*
 * Registers each field of a light with the binder, under the same name as the member.
 */
#include "engine/render/Light.h"

namespace vq {

void Light::Bind(Binder<Light>& b) {
    b.Field("type", &Light::type);
    b.Field("color", &Light::color);
    b.Field("intensity", &Light::intensity);
    b.Field("range", &Light::range);
    b.Field("spotAngle", &Light::spotAngle);
    b.Field("shadows", &Light::shadows);
}

} // namespace vq
