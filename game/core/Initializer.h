#pragma once
// Switches on a configured list of scene objects when it starts.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <vector>

namespace vq {

class Initializer final : public Component {
public:
    std::vector<Handle<GameObject>> objectsToInitialize; // content

    void Start() override;
    static void Bind(Binder<Initializer>& b);
};

} // namespace vq
