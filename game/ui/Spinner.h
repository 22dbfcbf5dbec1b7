#pragma once
// A close look at the showcase: while the player holds a finger (or the mouse button) on the
// view, every animated widget of the scene slides back out and the camera moves in to a close-up
// spot over a second; letting go brings both back. The view's press event calls RemoveUI and its
// release event UIBack.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Tween.h"

#include <glm/vec3.hpp>

namespace vq {

class GameObject;

class Spinner final : public Component {
public:
    Handle<GameObject> uI; // stored; nothing reads it
    Handle<GameObject> cam;
    glm::vec3 camEndPosition{0.0f};   // in the camera's parent frame
    glm::vec3 camStartPosition{0.0f}; // in the camera's parent frame
    bool screenTouched = false;
    bool focusIn = false;
    bool focusOut = false;
    // Stored; nothing reads them.
    float f_lastX = 0;
    float f_difX = 0.5f;
    float f_steps = 0;
    int i_direction = 1;

    void Update() override;

    void RemoveUI() { screenTouched = true; }
    void UIBack() { screenTouched = false; }

    static void Bind(Binder<Spinner>& b);

private:
    void FocusIn();
    void FocusOut();
    void MoveCamera(const glm::vec3& to);
    tween::Tween camMove;
};

} // namespace vq
