/*
 * Ties each render component class to the text name it is registered under in the given ClassDB; a
 * new render component needs its own line here.
 */
#include "engine/render/RegisterTypes.h"

#include "engine/reflect/ClassDB.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace vq {

void RegisterRenderTypes(ClassDB& db) {
    db.RegisterComponent<Camera>("Camera");
    db.RegisterComponent<MeshRenderer>("MeshRenderer");
    db.RegisterComponent<Light>("Light");
    db.RegisterComponent<RenderSettings>("RenderSettings");
    db.RegisterComponent<ParticleSystem>("ParticleSystem");
}

} // namespace vq
