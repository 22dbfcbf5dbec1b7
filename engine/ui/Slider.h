#pragma once
// A slider of the interface: a value in a range, chosen by dragging.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// A value between minValue and maxValue chosen by dragging.
class Slider final : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Event onValueChanged; // called with the new value

    /// Sets the value (clamped) and tells the listeners when it changed.
    void SetValue(float v);
    /// Sets the value without telling anyone.
    void SetValueWithoutNotify(float v);
    static void Bind(Binder<Slider>& b);
};

} // namespace vq
