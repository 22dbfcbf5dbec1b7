#pragma once
// The root of an interface tree: scales a reference resolution to the screen.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace vq {

/// How a canvas fits its reference resolution to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight, // scale by width, by height or a blend of both (matchWidthOrHeight)
    Expand,             // the smaller of the two scales: the whole reference area is on screen
};

/// The root of an interface tree. Without one, a root object with interface parts draws as a
/// canvas with the default settings; switched off, it hides its tree.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1; // 0: scale by width, 1: by height, between: blended
    int sortingOrder = 0;         // higher draws on top
    /// False for a driving HUD: while this tree is on top the arrows, the d-pad and the left stick
    /// belong to the game, and a submit key with nothing selected selects nothing (Space may be a
    /// driving key). Tab still moves the selection, and a submit key presses what is selected.
    bool arrowNavigation = true;
    /// True for a tree that lies over everything under it (a full-screen break): the keyboard and
    /// gamepad selection never reaches a tree under it, even when it has nothing to select itself.
    bool modal = false;

    /// Canvas units to screen pixels for a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
    static float DefaultScale(glm::vec2 screen);
    static void Bind(Binder<Canvas>& b);
};

} // namespace vq
