#pragma once
// The car controller of a vehicle template: a ray-cast vehicle on the object's Rigidbody (its
// chassis). Four wheels on springs, engine, brakes, handbrake, steering, a boost with a reserve
// of 0..100 that drains while boosting and refills, downforce, and a surface adhesion aid that
// holds the car to loops, pipes and walls while its wheels touch.
//
// Every handling value is a content field, so that each vehicle template drives its own way.
// The game hands the controller its inputs through an input source (by default the shared
// DrivingInputs::shared, which the driving controls write).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

class btRaycastVehicle;
class btRigidBody;

namespace vq {

class PhysicsWorld;
class Rigidbody;

/// The driver's controls: gas, brake and handbrake 0..1, steering -1 (left) .. 1 (right).
struct DrivingInputs {
    float gas = 0;
    float brake = 0;
    float steer = 0;
    float handbrake = 0;
    bool boost = false;
    /// The values the driving controls write and every car controller reads by default.
    static DrivingInputs shared;
};

class CarController final : public Component {
public:
    // Engine and brakes.
    float engineForce = 7000;      // N at full gas, over all four wheels
    float topSpeed = 40;           // m/s the engine pushes up to
    float reverseSpeed = 8;        // m/s
    float brakeForce = 9000;       // N at full brake, over all four wheels
    float handbrakeForce = 6000;   // N on the rear wheels
    float maxSteerAngle = 32;      // degrees at low speed
    float highSpeedSteerAngle = 8; // degrees at top speed
    float steerSpeed = 4;          // steering lock reached per second, 1/s
    // Boost.
    float boostForce = 9000;         // N added while boosting
    float boostTopSpeed = 60;        // m/s the boost pushes up to
    float boostDrainPerSecond = 25;  // reserve points per second while boosting
    float boostRefillPerSecond = 10; // reserve points per second otherwise
    // Body.
    float downforce = 3;         // N per (m/s)^2
    float adhesion = 1;          // g pulled toward the surface while 2 or more wheels touch
    float adhesionMemory = 0.3f; // s the adhesion lasts after losing contact
    float airAngularDamping = 2; // 1/s while airborne
    float uprightStrength = 9;   // 1/s^2 while airborne
    // Wheels and suspension.
    float wheelRadius = 0.38f;
    float suspensionRest = 0.35f;   // m
    float suspensionTravel = 0.30f; // m
    // Stiff enough not to reach the stops under the 20-25 g at the foot of a 10 m loop taken
    // at full boost (about 45 m/s).
    float suspensionStiffness = 200; // per kg of chassis
    float dampingCompression = 1.0f; // damping ratio
    float dampingRelaxation = 0.7f;
    float maxSuspensionForce = 250000; // N per wheel
    float frictionSlip = 2.5f;
    float rollInfluence = 0.2f;
    float halfTrack = 0.85f; // m from the centre line to each wheel
    float frontAxle = 1.3f;  // m ahead of the centre of mass
    float rearAxle = -1.3f;
    float connectionHeight = 0.0f; // m above the centre of mass

    // The readouts of the car driven last (the HUD's speed readout and boost gauge), written
    // together when a car is enabled and at every physics step.
    static float currentSpeed;        // along the car's forward axis, km/h
    static float currentBoostReserve; // 0..100

    CarController();
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~CarController() override;

    /// Where the inputs come from (DrivingInputs::shared when unset).
    void SetInputSource(std::function<DrivingInputs()> source) { input = std::move(source); }
    const DrivingInputs& inputs() const { return current; }
    /// The handbrake is held until the first positive gas after the car is created.
    bool heldForStart() const { return holdForStart; }

    float boostReserve() const { return reserve; } // 0..100
    bool boosting() const { return isBoosting; }
    /// Forward speed, m/s (negative backwards).
    float speed() const;
    int wheelsInContact() const;

    void SetEngineSound(bool on);
    bool engineSound() const { return engineOn; }
    /// Called with the new state whenever the engine sound is turned on or off.
    std::function<void(bool)> onEngineSound;

    void EngineSoundOn() { SetEngineSound(true); }
    void EngineSoundOff() { SetEngineSound(false); }

    btRaycastVehicle* nativeVehicle() const;
    static void Bind(Binder<CarController>& b);

private:
    void Build();
    void TearDown();
    void Substep(float dt);
    /// Writes the readouts: `forwardSpeed` in m/s, taken at the start of the step.
    void Publish(float forwardSpeed) const;

    struct Native;
    std::unique_ptr<Native> native;
    std::shared_ptr<PhysicsWorld> physics;
    std::function<DrivingInputs()> input;
    DrivingInputs current;
    bool holdForStart = true;
    bool engineOn = false;
    bool isBoosting = false;
    float reserve = 100;
    float steering = 0; // -1..1, smoothed
    float sinceContact = 1e9f;
    glm::vec3 contactNormal{0, 1, 0};
};

} // namespace vq
