#pragma once
// A one-shot trigger: when the car drives in, it reveals a hidden object (as a rule a ball) and
// goes away.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

class DropSphere final : public Component {
public:
    Handle<GameObject> ball; // content: the inactive object to reveal

    void OnTriggerEnter(Collider& other) override;

    static void Bind(Binder<DropSphere>& b);
};

} // namespace vq
