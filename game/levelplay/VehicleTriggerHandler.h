#pragma once
// On every vehicle: its reactions to the tagged zones and solid objects of the level (finish,
// fail zones, checkpoints, boost pads, platforms, loop locks, camera zones, hammers) and the
// landing shake after a high jump.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "packages/camerashake/CameraShaker.h"

#include <glm/gtc/quaternion.hpp>

namespace vq {

class Collider;
class Rigidbody;

class VehicleTriggerHandler final : public Component {
public:
    Handle<GameObject> player; // content: the vehicle's root
    AssetRef explosionCar;     // content: the wreck left by a hammer
    AssetRef spark;            // content: sparks of the landing shake
    ShakePreset shakePreset;   // content: the landing shake
    float lerpSpeed = 40;      // not used
    bool cam = false;          // a camera zone's cinematic camera is in use

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;

    void Complete();
    void ChangeCamera(int i);
    void ReturnCamera();
    void ShakeOnce(float x, float y, float z);
    void UnFreezAll();
    Task Check_Point();
    Task CR_ResetTrigger();
    glm::quat SetRot(Transform* t);
    glm::quat SetRotZ(Transform* t);
    static bool LerpLowerCase(float a, float l) { return !(a < l); }
    static bool LerpUpperCase(float a, float l) { return a < l; }

    bool isShakeReady() const { return shakeReady; }
    bool onPiston() const { return piston; }

    static void Bind(Binder<VehicleTriggerHandler>& b);

private:
    Rigidbody* Body() const;
    Handle<Collider> lastCollider;
    bool triggered = false;
    float lerpValue = 0;
    bool road = false;
    bool inPipe = false;
    bool inLoop = false;
    bool xLerping = false, zLerping = false;
    bool shakeReady = false;
    bool piston = false;
    Handle<Transform> parent;
};

} // namespace vq
