#pragma once
// A tagged box collider standing alone in a world: the zones and walls of small physics fixtures.

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/vec3.hpp>

namespace vq::test {

inline GameObject* TaggedBox(World& world, const char* name, const char* tag, glm::vec3 at, glm::vec3 size,
                             bool trigger) {
    GameObject* go = world.CreateGameObject(name);
    go->tag = tag;
    go->transform()->localPosition = at;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

} // namespace vq::test
