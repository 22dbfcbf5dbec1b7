/*
 * Keeps the value within its range, tells listeners about changes, and binds the fields.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace vq {

void Slider::SetValue(float v) {
    const float clamped = std::clamp(v, minValue, maxValue);
    // Compared after clamping: at value 1 in a range of 0 to 1, SetValue(3) calls nobody.
    if (clamped == value) return;
    value = clamped;
    onValueChanged.Invoke(Value::Float(value));
}

void Slider::SetValueWithoutNotify(float v) { value = std::clamp(v, minValue, maxValue); }

void Slider::Bind(Binder<Slider>& b) {
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("value", &Slider::value);
    b.Field("onValueChanged", &Slider::onValueChanged);
}

} // namespace vq
