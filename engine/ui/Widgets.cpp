/*
 * Holds the state changes behind the interface controls and lists their fields for reflection.
 * Button, Slider and Toggle each store their new state before they invoke an event, so a listener
 * that reads the widget back sees the result. Setting a slider or toggle to what it already holds
 * raises no event.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Layout.h"

#include <algorithm>

namespace vq {

void Text::Bind(Binder<Text>& b) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("color", &Text::color);
    b.Field("alignment", &Text::alignment);
    b.Field("wrap", &Text::wrap);
    b.Field("raycastTarget", &Text::raycastTarget);
}

void Image::Bind(Binder<Image>& b) {
    b.Field("color", &Image::color);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("sprite", &Image::sprite);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("cornerRadius", &Image::cornerRadius);
    b.Field("raycastTarget", &Image::raycastTarget);
}

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    isPressed = true;
    onPress.Invoke();
}

// Does nothing unless a press is pending, so a button disabled in mid-press, which OnDisable
// resets, raises neither event. onRelease fires wherever the pointer ended, while onClick also
// needs `over` and a button that is still usable after the onRelease listeners have run.
void Button::Release(bool over) {
    if (!isPressed) return;
    isPressed = false;
    onRelease.Invoke();
    if (over && interactable && isActiveAndEnabled()) onClick.Invoke();
}

// Raises onClick alone: isPressed, onPress and onRelease stay untouched.
void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Bind(Binder<Button>& b) {
    b.Field("interactable", &Button::interactable);
    b.Field("firstSelected", &Button::firstSelected);
    b.Field("onClick", &Button::onClick);
    b.Field("onPress", &Button::onPress);
    b.Field("onRelease", &Button::onRelease);
    b.Op("Click", &Button::Click);
}

void Slider::SetValue(float v) {
    // Compares after clamping, so pushing past an end stays silent: with a range of 0 to 1 and
    // value 1, SetValue(1.5) clamps to 1 and returns. std::clamp needs minValue to be no greater
    // than maxValue.
    const float clamped = std::clamp(v, minValue, maxValue);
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

void Toggle::SetIsOn(bool v) {
    if (v == isOn) return;
    isOn = v;
    onValueChanged.Invoke(Value::Bool(isOn));
}

void Toggle::Bind(Binder<Toggle>& b) {
    b.Field("isOn", &Toggle::isOn);
    b.Field("interactable", &Toggle::interactable);
    b.Field("onValueChanged", &Toggle::onValueChanged);
}

void RegisterUiTypes(ClassDB& db) {
    db.RegisterComponent<Text>("Text");
    db.RegisterComponent<Image>("Image");
    db.RegisterComponent<Button>("Button");
    db.RegisterComponent<Slider>("Slider");
    db.RegisterComponent<Toggle>("Toggle");
    RegisterLayoutTypes(db);
}

} // namespace vq
