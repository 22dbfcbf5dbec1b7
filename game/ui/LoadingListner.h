#pragma once
// The loading panel: covers the wait while a scene loads.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// The loading panel the shell keeps up while a scene loads; the game is silent meanwhile.
class LoadingListner final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPress_CP1();
    void OnPress_CP2();
    static void Bind(Binder<LoadingListner>& b);
};

} // namespace vq
