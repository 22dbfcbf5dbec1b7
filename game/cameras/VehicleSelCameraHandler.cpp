/*
 * Turns the goals x and y into a smoothed orbit pose in LateUpdate. Smoothed values and their
 * velocities carry over between frames, so FollowPose and Restart set them together. Start records
 * the scene's yaw and pitch, and until it has run Restart does nothing. The pointer cursor is
 * borrowed: TakeCursor notes its earlier visibility and GiveBackCursor restores it.
 */
#include "game/cameras/VehicleSelCameraHandler.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"

#include <algorithm>

namespace vq {

void VehicleSelCameraHandler::Start() {
    Initialize();
    TakeCursor();
    const glm::vec2 pose = YawPitchOf(transform()->rotation());
    // Only the goals take the scene's pose; xSmooth and ySmooth keep their values, 0 by default,
    // so the view swings in from there.
    x = sceneX = pose.x;
    y = sceneY = pose.y;
    controller = target ? target->gameObject()->GetComponent<Rigidbody>() : nullptr;
    controllerOf = target;
    begun = true;
}

void VehicleSelCameraHandler::LateUpdate() {
    Transform* shown = target.Get();
    if (!shown) return;
    // Comparing handles limits the component lookup to frames where the target has changed.
    if (!(controllerOf == target)) {
        // Another vehicle is shown: its speed is read from its own body.
        controller = shown->gameObject()->GetComponent<Rigidbody>();
        controllerOf = target;
    }
    const float dt = static_cast<float>(world().time.deltaTime);

    // The goal itself is clamped, so excess does not pile up: with a limit of 60, a y of 75
    // becomes 60, and a later change of -5 shows at once as 55.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    // Only a negative pitch shortens the distance: y = -15 gives -0.5, so a cameraDistance of 2.5
    // aims for 2.0. A positive y adds nothing.
    distance = SmoothDamp(distance, cameraDistance + std::clamp(y / 30.0f, -100.0f, 0.0f), distanceVelocity, 0.2f, dt);

    const Rigidbody* body = controller.Get();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    // The sway goes into the smoothing goal and not into x or y, so it never accumulates. At speed
    // 10 the yaw goal swings by 5 degrees either way and the pitch goal by 2.5, which may pass the
    // pitch limits applied above.
    xSmooth = SmoothDamp(xSmooth, x + CameraMotion(2, 1) * speed, xVelocity, smoothTime, dt);
    ySmooth = SmoothDamp(ySmooth, y + CameraMotion(2, 0.5f) * speed, yVelocity, smoothTime, dt);
    rotation = YawPitchRotation(xSmooth, ySmooth);

    // The orbit centre's goal is taken in the object's frame of the last frame, before it turns.
    Transform* self = transform();
    // A positive ySmooth2 lowers the centre: with targetOffset.y at 1, a value of 0.5 is cut to
    // 0.2 and gives a height of 0.8.
    const glm::vec3 centreGoal = self->right() * std::clamp(xSmooth2, -0.4f, 0.4f) +
                                 glm::vec3(0, targetOffset.y - std::clamp(ySmooth2, -0.2f, 0.2f), 0);
    // The offset from the vehicle is smoothed, not the world position, so the centre follows a
    // moving vehicle without lag.
    targetPos = SmoothDamp(targetPos, centreGoal, posVelocity, smoothRotate, dt);

    const glm::vec3 back = rotation * glm::vec3(0, 0, -1);
    const glm::vec3 centre = shown->position() + targetPos;
    // The shortened reach is not written back to distance, so once the view is clear the camera
    // returns to the full eased distance.
    const float reach = AdjustLineOfSight(centre, back);
    // Must come before the placement below, which reads the new rotation back to orient the x and
    // z parts of targetOffset.
    self->SetRotation(rotation);
    if (updatePosition)
        self->SetPosition(centre + self->rotation() * glm::vec3(targetOffset.x, 0, targetOffset.z) + back * reach);
}

void VehicleSelCameraHandler::OnDisable() {
    // Switched off with its object: the garage is hidden. Switched off alone: the turntable took
    // the rig, and the garage runs on.
    if (!gameObject()->activeInHierarchy()) GiveBackCursor();
}

void VehicleSelCameraHandler::OnDestroy() { GiveBackCursor(); }

void VehicleSelCameraHandler::Initialize() { targetOffset = glm::vec3(0, 1, 0); }

float VehicleSelCameraHandler::ClampAngle(float angle, float min, float max) {
    // Takes off one turn at most: 400 becomes 40, while 800 becomes 440 and then ends at max.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    // Written out rather than std::clamp: content may give limits the wrong way round.
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

float VehicleSelCameraHandler::CameraMotion(float speed, float angle) const {
    return PingPong(static_cast<float>(world().time.time) * speed, angle) - angle / 2;
}

float VehicleSelCameraHandler::AdjustLineOfSight(const glm::vec3& origin, const glm::vec3& direction) {
    if (lineOfSightMask == 0) return distance; // no layer blocks: nothing to ask the physics
    RaycastHit hit;
    // Trigger volumes are never seen, so they never block the view.
    if (Physics::Raycast(world(), origin, direction, hit, distance, lineOfSightMask, QueryTriggers::Ignore))
        return hit.distance;
    return distance;
}

void VehicleSelCameraHandler::FollowPose() {
    rotation = transform()->rotation();
    const glm::vec2 pose = YawPitchOf(rotation);
    x = xSmooth = pose.x;
    y = ySmooth = pose.y;
    // Leftover velocity would carry the view past the pose just taken up.
    xVelocity = yVelocity = 0;
}

void VehicleSelCameraHandler::Restart() {
    if (!begun) return; // the first start is still to come and does it
    xSmooth = ySmooth = zSmooth = 0;
    xVelocity = yVelocity = distanceVelocity = 0;
    posVelocity = targetPos = glm::vec3(0);
    distance = 10;
    rotation = glm::quat(1, 0, 0, 0);
    Initialize();
    TakeCursor();
    x = sceneX;
    y = sceneY;
    controller = target ? target->gameObject()->GetComponent<Rigidbody>() : nullptr;
    controllerOf = target;
}

void VehicleSelCameraHandler::GiveBackCursor() {
    // Disabling and then destroying the object gets here twice; the second call must not override
    // a visibility set in between.
    if (!cursorTaken) return;
    cursorTaken = false;
    Input::SetCursorVisible(cursorBefore);
}

void VehicleSelCameraHandler::TakeCursor() {
    // A repeated call without a give-back keeps the first note; otherwise the garage's own setting
    // would be restored later.
    if (!cursorTaken) cursorBefore = Input::cursorVisible();
    cursorTaken = true;
    Input::SetCursorVisible(visibleMouseCursor);
}

// Smoothing times and distances get a lower bound of 0. The pitch limits are bound without an
// order check, which ClampAngle allows for.
void VehicleSelCameraHandler::Bind(Binder<VehicleSelCameraHandler>& b) {
    b.Field("target", &VehicleSelCameraHandler::target);
    b.Field("lineOfSightMask", &VehicleSelCameraHandler::lineOfSightMask);
    b.Field("controller", &VehicleSelCameraHandler::controller);
    b.Field("smoothTime", &VehicleSelCameraHandler::smoothTime).AtLeast(0);
    b.Field("smoothRotate", &VehicleSelCameraHandler::smoothRotate).AtLeast(0);
    b.Field("xSensitivity", &VehicleSelCameraHandler::xSensitivity);
    b.Field("ySensitivity", &VehicleSelCameraHandler::ySensitivity);
    b.Field("yMinLimit", &VehicleSelCameraHandler::yMinLimit);
    b.Field("yMaxLimit", &VehicleSelCameraHandler::yMaxLimit);
    b.Field("updatePosition", &VehicleSelCameraHandler::updatePosition);
    b.Field("cameraDistance", &VehicleSelCameraHandler::cameraDistance).AtLeast(0);
    b.Field("targetOffset", &VehicleSelCameraHandler::targetOffset);
    b.Field("visibleMouseCursor", &VehicleSelCameraHandler::visibleMouseCursor);
    b.Field("x", &VehicleSelCameraHandler::x);
    b.Field("y", &VehicleSelCameraHandler::y);
    b.Field("z", &VehicleSelCameraHandler::z);
    b.Field("xSmooth", &VehicleSelCameraHandler::xSmooth);
    b.Field("ySmooth", &VehicleSelCameraHandler::ySmooth);
    b.Field("zSmooth", &VehicleSelCameraHandler::zSmooth);
    b.Field("xSmooth2", &VehicleSelCameraHandler::xSmooth2);
    b.Field("ySmooth2", &VehicleSelCameraHandler::ySmooth2);
    b.Field("distance", &VehicleSelCameraHandler::distance).AtLeast(0);
    b.Field("xVelocity", &VehicleSelCameraHandler::xVelocity);
    b.Field("yVelocity", &VehicleSelCameraHandler::yVelocity);
    b.Field("distanceVelocity", &VehicleSelCameraHandler::distanceVelocity);
    b.Field("posVelocity", &VehicleSelCameraHandler::posVelocity);
    b.Field("targetPos", &VehicleSelCameraHandler::targetPos);
    b.Field("CamHorizontal", &VehicleSelCameraHandler::CamHorizontal);
    b.Field("CamVertical", &VehicleSelCameraHandler::CamVertical);
    b.Op("Initialize", &VehicleSelCameraHandler::Initialize);
}

} // namespace vq
