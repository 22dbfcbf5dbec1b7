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
    bool firstSelected = false; // keyboard and gamepad selection starts here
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

    void OnDisable() override { isPressed = false; }
    static void Bind(Binder<Button>& b);

private:
    bool isPressed = false;
};

} // namespace vq
