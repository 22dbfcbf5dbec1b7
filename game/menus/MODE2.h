#pragma once
// Marks the level list of the second mode: a level button with this on one of its ancestors
// belongs to the STUNT list. It carries no behaviour.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

class MODE2 final : public Component {
public:
    /// Whether `object` sits in the STUNT list (the marker is on it or one of its ancestors).
    static bool Marks(const GameObject* object) { return object && object->GetComponentInParent<MODE2>(); }
    static void Bind(Binder<MODE2>&) {}
};

} // namespace vq
