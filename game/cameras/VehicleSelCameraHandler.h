#pragma once
// The garage's orbit camera: holds a yaw and a pitch around a point just above the shown vehicle,
// eases its distance in, pulls in when something blocks the line of sight, and sways with the
// vehicle's speed. It turns the object it sits on (in the garage, the rig whose child carries the
// lens) and places it too when updatePosition is on.
//
// Every frame, after the ordinary updates: the pitch goal is kept within its limits, distance,
// yaw, pitch and the orbit centre each take one critically damped smoothing step, the rotation is
// set, and one ray looks for what blocks the way back from the orbit centre.

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace vq {

class VehicleSelCameraHandler final : public Component {
public:
    Handle<Transform> target;        // content: the shown vehicle (or the spot it stands on)
    int lineOfSightMask = 0;         // content: layers that block the line of sight (bit n: layer n)
    Handle<Rigidbody> controller;    // the target's rigid body, found at start; none reads as speed 0
    float smoothTime = 0.15f;        // s, of yaw and pitch
    float smoothRotate = 0.1f;       // s, of the orbit centre
    float xSensitivity = 150;        // stored setting
    float ySensitivity = 150;        // stored setting
    float yMinLimit = 10;            // degrees, lowest pitch
    float yMaxLimit = 60;            // degrees, highest pitch
    bool updatePosition = false;     // true: the object is placed too; false: it only turns
    float cameraDistance = 2.5f;     // m, resting distance from the orbit centre
    glm::vec3 targetOffset{0, 1, 0}; // m, of the orbit centre above the target; (0, 1, 0) from start on
    bool visibleMouseCursor = true;  // whether the pointer cursor shows while the garage runs
    float x = 0;                     // degrees, goal yaw (the object's yaw at start)
    float y = 0;                     // degrees, goal pitch (the object's pitch at start)
    float z = 0;                     // stored setting
    float xSmooth = 0;               // degrees, current yaw
    float ySmooth = 0;               // degrees, current pitch
    float zSmooth = 0;               // stored value
    float xSmooth2 = 0;              // m, sideways nudge of the orbit centre
    float ySmooth2 = 0;              // m, vertical nudge of the orbit centre
    float distance = 10;             // m, current distance, eased toward cameraDistance
    float xVelocity = 0, yVelocity = 0, distanceVelocity = 0;
    glm::vec3 posVelocity{0};
    glm::vec3 targetPos{0}; // m, current orbit centre relative to the target's position
    glm::quat rotation{1, 0, 0, 0};
    std::string CamHorizontal = "Horizontal"; // stored setting
    std::string CamVertical = "Vertical";     // stored setting

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Sets targetOffset to (0, 1, 0).
    void Initialize();
    /// `angle` (degrees) brought within one turn of 0 when it lies beyond +-360, then clamped to
    /// min..max.
    static float ClampAngle(float angle, float min, float max);
    /// The sway: a triangle wave of game time between -angle / 2 and +angle / 2 whose period is
    /// 2 x angle / speed seconds.
    float CameraMotion(float speed, float angle) const;
    /// How far the camera may stand from `origin` along `direction`: the distance to the first
    /// solid collider of lineOfSightMask within `distance`, else `distance`. One ray at most.
    float AdjustLineOfSight(const glm::vec3& origin, const glm::vec3& direction);

    /// Takes up the pose the object has now (turned by someone else meanwhile) as both goal and
    /// current yaw and pitch, at rest, so that the orbit goes on from there without a jump.
    void FollowPose();
    /// Starts over as a new component would, from the yaw and pitch the object had at the first
    /// start (the garage shown again).
    void Restart();
    /// Gives the pointer cursor back as it was before the garage set it (the garage hidden).
    void GiveBackCursor();

    static void Bind(Binder<VehicleSelCameraHandler>& b);

private:
    void TakeCursor();
    Handle<Transform> controllerOf; // the target `controller` was found on
    float sceneX = 0, sceneY = 0;   // the yaw and pitch of the first start
    bool begun = false;
    bool cursorTaken = false;
    bool cursorBefore = true; // the cursor's visibility before the garage set it
};

} // namespace vq
