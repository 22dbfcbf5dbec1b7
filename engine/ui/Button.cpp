/*
 * Pairs each press with at most one release event, whether the pointer comes up or the button is
 * disabled while held.
 */
#include "engine/ui/Button.h"

namespace vq {

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    isPressed = true;
    onPress.Invoke();
}

void Button::Release(bool over) {
    if (!isPressed) return;
    // Cleared before the event runs, so a handler that disables the button does not fire onRelease
    // again through OnDisable.
    isPressed = false;
    onRelease.Invoke();
    // Tested after onRelease, whose handler may have switched the button off.
    if (over && interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    if (!isPressed) return;
    isPressed = false;
    onRelease.Invoke();
}

void Button::Bind(Binder<Button>& b) {
    b.Field("interactable", &Button::interactable);
    b.Field("firstSelected", &Button::firstSelected);
    b.Field("selectWhenShown", &Button::selectWhenShown);
    b.Field("pressUnderHeldPointer", &Button::pressUnderHeldPointer);
    b.Field("onClick", &Button::onClick);
    b.Field("onPress", &Button::onPress);
    b.Field("onRelease", &Button::onRelease);
    b.Op("Click", &Button::Click);
}

} // namespace vq
