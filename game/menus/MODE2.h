#pragma once
// Marks the level list of the second mode: a level button with this on one of its ancestors
// belongs to the STUNT list. It carries no behaviour.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class MODE2 final : public Component {
public:
    static void Bind(Binder<MODE2>&) {}
};

} // namespace vq
