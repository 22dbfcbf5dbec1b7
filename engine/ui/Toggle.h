#pragma once
// An on/off switch of the interface.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// An on/off switch.
class Toggle final : public Component {
public:
    bool isOn = true;
    bool interactable = true;
    Event onValueChanged; // called with the new state

    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v) { isOn = v; }
    static void Bind(Binder<Toggle>& b);
};

} // namespace vq
