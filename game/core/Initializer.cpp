/*
 * Activates the configured scene objects at start and passes over entries whose handle gives no
 * object.
 */
#include "game/core/Initializer.h"

#include "engine/scene/GameObject.h"

namespace vq {

void Initializer::Start() {
    for (const auto& h : objectsToInitialize)
        if (GameObject* go = h.Get()) go->SetActive(true);
}

void Initializer::Bind(Binder<Initializer>& b) { b.Field("objectsToInitialize", &Initializer::objectsToInitialize); }

} // namespace vq
