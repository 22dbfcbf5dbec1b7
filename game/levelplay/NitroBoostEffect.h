#pragma once
// The flame object of a vehicle, which the HUD finds by this marker.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// The flame object of a vehicle: its children are shown while the boost is pressed.
class NitroBoostEffect final : public Component {
public:
    static void Bind(Binder<NitroBoostEffect>&) {}
};

} // namespace vq
