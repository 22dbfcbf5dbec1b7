#pragma once
// A scene marker: the spot of the end-of-level show.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Marks the spot of the end-of-level show.
class PointToSpawn final : public Component {
public:
    static void Bind(Binder<PointToSpawn>&) {}
};

} // namespace vq
