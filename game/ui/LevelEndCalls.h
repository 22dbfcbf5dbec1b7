#pragma once
// What the level-end overlays call when their wait is over.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// What the level-end overlays run when their wait is over: the level's controller, found in the
/// registry, so that an overlay made from its own asset needs no reference into the scene.
class LevelEndCalls final : public Component {
public:
    void HUD_Status(bool on);
    void LevelCompleteHandling();
    void LevelFailHandling();
    static void Bind(Binder<LevelEndCalls>& b);
};

} // namespace vq
