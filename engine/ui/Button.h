#pragma once
// A push button of the interface; tests and scripts drive it through Press, Release and Click.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// A push button. A click is a press and a release on the button; a press that slides off before
/// the release is no click.
class Button final : public Component {
public:
    bool interactable = true;
    bool firstSelected = false;   // keyboard and gamepad selection starts here
    bool selectWhenShown = false; // the selection moves here each time the button appears
    /// An on-screen pad: a held pointer presses it while over it, also one that went down before the
    /// pad appeared or elsewhere and slid onto it; sliding off releases it.
    bool pressUnderHeldPointer = false;
    Event onClick;
    Event onPress;
    Event onRelease;

    /// The pointer went down on the button.
    void Press();
    /// The pointer came up; `over` tells whether it is still on the button.
    void Release(bool over = true);
    /// A whole click, as from a key or a gamepad button.
    void Click();
    bool pressed() const { return isPressed; }

    /// A button hidden while held lets go: its release runs (no click), so a held control never sticks.
    void OnDisable() override;
    static void Bind(Binder<Button>& b);

private:
    bool isPressed = false;
};

} // namespace vq
