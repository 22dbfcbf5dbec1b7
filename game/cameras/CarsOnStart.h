#pragma once
// A scene utility: puts two cars, picked at random among its templates, at its two spots.

#include "engine/assets/Prefab.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace vq {

class CarsOnStart final : public Component {
public:
    Handle<Transform> pos1, pos2; // content
    std::vector<AssetRef> cars;   // content: vehicle templates
    void OnEnable() override;
    static void Bind(Binder<CarsOnStart>& b);
};

} // namespace vq
