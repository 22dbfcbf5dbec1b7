#pragma once
// The animated camera rig: plays one of its shots when switched on, and its way back on request.

#include "engine/anim/Animation.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class CameraParent final : public Component {
public:
    Handle<Animation> anim;
    std::string clip;
    int r = 0;
    void OnEnable() override;
    void RunBackAnim();
    static void Bind(Binder<CameraParent>& b);

private:
    Task CR_RunBack();
};

} // namespace vq
