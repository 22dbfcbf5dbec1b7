#pragma once
// The camera-zone switchboard: camera zones of the track switch the cinematic camera holders on
// and off through it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace vq {

class CameraControler final : public Component {
public:
    std::vector<Handle<GameObject>> cameras; // content: holder 0 serves zone 1, holder 1 zone 2
    void Camera_ON(int i);
    void Camera_OFF();
    static void Bind(Binder<CameraControler>& b);
};

} // namespace vq
