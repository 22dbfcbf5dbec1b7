#include "game/cameras/GarageCameraDrag.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/CemaraInGarage.h"
#include "game/cameras/VehicleSelCameraHandler.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace vq {

void GarageCameraDrag::Update() {
    VehicleSelCameraHandler* orbit = gameObject()->GetComponent<VehicleSelCameraHandler>();
    if (!orbit) return;
    const float dt = static_cast<float>(world().time.deltaTime);
    const glm::vec2 turn = PointerTurn() + StickTurn(dt);
    CemaraInGarage* turntable = gameObject()->GetComponent<CemaraInGarage>();
    if (turn != glm::vec2(0)) {
        if (!holding) {
            holding = true;
            if (turntable) turntable->Hold();
        }
        idle = 0;
        orbit->x += turn.x;
        orbit->y = VehicleSelCameraHandler::ClampAngle(orbit->y + turn.y, orbit->yMinLimit, orbit->yMaxLimit);
        return;
    }
    if (!holding) return;
    // A finger resting on the view still holds the car; the idle time runs once it lets go.
    idle = Touching() ? 0 : idle + dt;
    if (idle >= resumeAfter) {
        holding = false;
        if (turntable) turntable->Release();
    }
}

void GarageCameraDrag::OnDisable() {
    if (holding)
        if (CemaraInGarage* turntable = gameObject()->GetComponent<CemaraInGarage>()) turntable->Release();
    Let();
}

glm::vec2 GarageCameraDrag::PointerTurn() {
    const UiSystem* ui = UiSystem::Of(world());
    auto onInterface = [ui](glm::vec2 p) { return ui && ui->HitTest(p) != nullptr; };
    glm::vec2 moved{0, 0};

    const glm::vec2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        mouseDragging = !onInterface(mouse);
        mouseLast = mouse;
    }
    if (mouseDragging) {
        moved += mouse - mouseLast;
        mouseLast = mouse;
        if (!Input::GetMouseButton(0)) mouseDragging = false;
    }

    bool fingerSeen = false;
    for (const Input::Touch& t : Input::touches()) {
        if (t.phase == Input::TouchPhase::Began && finger == kNoFinger && !onInterface(t.position)) {
            finger = t.fingerId;
            fingerLast = t.position;
        }
        if (t.fingerId != finger) continue;
        fingerSeen = true;
        moved += t.position - fingerLast;
        fingerLast = t.position;
        if (t.phase == Input::TouchPhase::Ended || t.phase == Input::TouchPhase::Canceled) finger = kNoFinger;
    }
    if (!fingerSeen) finger = kNoFinger;

    // Dragging right brings the car's near side along to the right; dragging up lowers the
    // camera, as if the car were taken by the hand.
    const float perPixel = dragDegrees / static_cast<float>(std::max(1, Screen::height()));
    return -moved * perPixel;
}

glm::vec2 GarageCameraDrag::StickTurn(float dt) const {
    const glm::vec2 stick{Input::GetGamepadAxis(Input::GamepadAxis::RightX),
                          Input::GetGamepadAxis(Input::GamepadAxis::RightY)};
    const float pushed = glm::length(stick);
    const float zone = std::clamp(stickDeadZone, 0.0f, 0.99f);
    if (pushed <= zone) return {0, 0};
    // Past the dead zone the turn grows from nothing, so the view never starts with a jolt.
    const float strength = std::min(1.0f, (pushed - zone) / (1 - zone));
    // Pushed right the view turns right, pushed up it looks up: the stick moves as a drag does.
    return -stick / pushed * strength * stickDegrees * dt;
}

void GarageCameraDrag::Let() {
    mouseDragging = false;
    finger = kNoFinger;
    holding = false;
    idle = 0;
}

void GarageCameraDrag::Bind(Binder<GarageCameraDrag>& b) {
    b.Field("dragDegrees", &GarageCameraDrag::dragDegrees);
    b.Field("stickDegrees", &GarageCameraDrag::stickDegrees).AtLeast(0);
    b.Field("stickDeadZone", &GarageCameraDrag::stickDeadZone).AtLeast(0).Below(1);
    b.Field("resumeAfter", &GarageCameraDrag::resumeAfter).AtLeast(0);
}

} // namespace vq
