/*
 * Exposes the inherited scene look values by name.
 */
#include "engine/render/RenderSettings.h"

namespace vq {

void RenderSettings::Bind(Binder<RenderSettings>& b) {
    // The type is spelled out because &RenderSettings::skyTop is a pointer to a member of the base
    // SceneLook, which then converts to a member of RenderSettings.
    b.Field<decltype(SceneLook::skyTop)>("skyTop", &RenderSettings::skyTop);
    b.Field<decltype(SceneLook::skyHorizon)>("skyHorizon", &RenderSettings::skyHorizon);
    b.Field<decltype(SceneLook::skyBottom)>("skyBottom", &RenderSettings::skyBottom);
    b.Field<decltype(SceneLook::ambient)>("ambient", &RenderSettings::ambient);
    b.Field<decltype(SceneLook::fog)>("fog", &RenderSettings::fog);
    b.Field<decltype(SceneLook::fogColor)>("fogColor", &RenderSettings::fogColor);
    b.Field<decltype(SceneLook::fogStart)>("fogStart", &RenderSettings::fogStart);
    b.Field<decltype(SceneLook::fogEnd)>("fogEnd", &RenderSettings::fogEnd);
}

} // namespace vq
