#include "game/ui/Spinner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ui/UIAnimation.h"

namespace vq {

void Spinner::Update() {
    if (screenTouched) FocusIn();
    else FocusOut();
}

void Spinner::FocusIn() {
    if (focusIn) return;
    for (UIAnimation* a : world().FindObjectsOfType<UIAnimation>()) a->SetStartPositon();
    MoveCamera(camEndPosition);
    focusIn = true;
    focusOut = false;
}

void Spinner::FocusOut() {
    // Only after a focus in, and once: a release without a press does nothing.
    if (!focusIn || focusOut) return;
    for (UIAnimation* a : world().FindObjectsOfType<UIAnimation>()) a->SetFinalPosition();
    MoveCamera(camStartPosition);
    focusIn = false;
    focusOut = true;
}

void Spinner::MoveCamera(const glm::vec3& to) {
    // A quick release turns the camera round where it is instead of two moves pulling at it.
    camMove.Kill();
    if (GameObject* c = cam.Get()) camMove = tween::LocalMove(*c->transform(), to, 1.0f);
}

void Spinner::Bind(Binder<Spinner>& b) {
    b.Field("uI", &Spinner::uI);
    b.Field("cam", &Spinner::cam);
    b.Field("camEndPosition", &Spinner::camEndPosition);
    b.Field("camStartPosition", &Spinner::camStartPosition);
    b.Field("screenTouched", &Spinner::screenTouched);
    b.Field("f_lastX", &Spinner::f_lastX);
    b.Field("f_difX", &Spinner::f_difX);
    b.Field("f_steps", &Spinner::f_steps);
    b.Field("i_direction", &Spinner::i_direction);
    b.Op("RemoveUI", &Spinner::RemoveUI);
    b.Op("UIBack", &Spinner::UIBack);
}

} // namespace vq
