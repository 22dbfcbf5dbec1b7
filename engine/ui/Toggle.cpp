/*
 * Switches the state, telling listeners only when it differs, and binds the fields.
 */
#include "engine/ui/Toggle.h"

namespace vq {

void Toggle::SetIsOn(bool v) {
    if (v == isOn) return;
    // Stored before the event, so listeners reading isOn see the new state.
    isOn = v;
    onValueChanged.Invoke(Value::Bool(isOn));
}

void Toggle::Bind(Binder<Toggle>& b) {
    b.Field("isOn", &Toggle::isOn);
    b.Field("interactable", &Toggle::interactable);
    b.Field("onValueChanged", &Toggle::onValueChanged);
}

} // namespace vq
