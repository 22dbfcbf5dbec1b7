#pragma once
// Interface widgets as data: what a panel shows and which operations its controls call. Drawing
// and hit testing build on these; tests and scripts drive them through Press, Release and Click.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace vq {

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A text label.
class Text final : public Component {
public:
    std::string text;
    float fontSize = 32;
    glm::vec4 color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;           // breaks lines at the rectangle's width
    bool raycastTarget = false; // blocks the pointer
    static void Bind(Binder<Text>& b);
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture or a coloured panel, partly shown by `fillAmount` (0..1).
class Image final : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    float fillAmount = 1;
    // The procedural picture: "" (solid), "rounded", "circle", "ring", or an icon: "star",
    // "play", "back", "pause", "close".
    std::string sprite;
    FillMethod fillMethod = FillMethod::Horizontal; // from the left, from the bottom, clockwise from the top
    float cornerRadius = 18;   // "rounded", in canvas units
    bool raycastTarget = true; // blocks the pointer
    static void Bind(Binder<Image>& b);
};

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

void RegisterUiTypes(ClassDB& db);

} // namespace vq
