/*
 * Drives a car as a Bullet raycast vehicle attached to the object's Rigidbody. Update samples the
 * controls once a frame into current; FixedUpdate turns them into engine force, brakes, steering,
 * boost and downforce. Substep, called by the physics world, then holds the car to the surface or
 * rights it in the air. Build creates the vehicle and TearDown removes it; FixedUpdate builds
 * again whenever the vehicle is absent or the Rigidbody has a new native body. Speed and boost
 * reserve are also published in static fields, shared by all cars.
 */
#include "packages/vehicle/CarController.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vq {

// Read by any car that has no input function of its own.
DrivingInputs DrivingInputs::shared;
// In km/h. With several cars, the one that published last is shown.
float CarController::currentSpeed = 0;
float CarController::currentBoostReserve = 0;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kCoastBrake = 300; // N of rolling resistance when neither gas nor brake is pressed

/// Wheel rays that see solid ground only: not trigger zones, not the car itself.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(const PhysicsWorld* world, const btRigidBody* chassis) : world(world), chassis(chassis) {}
    // Null tells Bullet that the wheel touches nothing. Hits on objects that are not rigid bodies
    // count as no contact too, since Bullet expects a body back.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        PhysicsWorld::NativeHit hit;
        if (!world->RaycastNative(ToGlm(from), ToGlm(to), chassis, hit)) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(hit.object);
        if (!body) return nullptr;
        result.m_hitPointInWorld = ToBt(hit.point);
        result.m_hitNormalInWorld = ToBt(hit.normal);
        result.m_distFraction = hit.fraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    const PhysicsWorld* world;
    const btRigidBody* chassis;
};

} // namespace

// The vehicle keeps a bare pointer to the raycaster, so it is declared after it and destroyed
// first. The chassis belongs to the Rigidbody; its address also shows FixedUpdate when the body
// has been replaced.
struct CarController::Native {
    btRigidBody* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    int listener = 0;
};

CarController::CarController() = default;
// Disabling, destroying and deleting the car all end in TearDown, which does nothing the second
// time.
CarController::~CarController() { TearDown(); }

void CarController::OnEnable() { Publish(speed()); } // the readouts follow a car from its first frame

void CarController::Start() { Build(); }

void CarController::OnDisable() {
    TearDown();
    // Drops the last controls, so gas held at the moment of disabling is not applied after
    // enabling again.
    current = {};
}

void CarController::OnDestroy() { TearDown(); }

btRaycastVehicle* CarController::nativeVehicle() const { return native ? native->vehicle.get() : nullptr; }

// Starts from a clean state, so it can be called at any time to apply new wheel or suspension
// settings. Without a native body it warns and leaves native empty.
void CarController::Build() {
    TearDown();
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    if (!rb || !rb->nativeBody()) {
        Debug::LogWarning("CarController of " + gameObject()->name + " needs an enabled Rigidbody");
        return;
    }
    rb->canSleep = false; // a parked car must still feel its controls
    physics = PhysicsWorld::Acquire(world());
    native = std::make_unique<Native>();
    Native& n = *native;
    n.chassis = rb->nativeBody();
    btDiscreteDynamicsWorld* dyn = physics->native();
    n.raycaster = std::make_unique<WheelRaycaster>(physics.get(), n.chassis);
    n.tuning.m_suspensionStiffness = suspensionStiffness;
    // Scaling by the root of the stiffness keeps the damping character when the spring is changed:
    // a factor of 0.5 with stiffness 25 gives 2.5.
    n.tuning.m_suspensionCompression = dampingCompression * std::sqrt(suspensionStiffness);
    n.tuning.m_suspensionDamping = dampingRelaxation * std::sqrt(suspensionStiffness);
    // Bullet takes this one in centimetres: 0.3 becomes 30.
    n.tuning.m_maxSuspensionTravelCm = suspensionTravel * 100;
    n.tuning.m_frictionSlip = frictionSlip;
    n.tuning.m_maxSuspensionForce = maxSuspensionForce;
    n.vehicle = std::make_unique<btRaycastVehicle>(n.tuning, n.chassis, n.raycaster.get());
    // Axis indices for right, up and forward: X, Y and Z.
    n.vehicle->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear. Steering and handbrake in FixedUpdate
    // rely on this order.
    const float xs[4] = {-halfTrack, halfTrack, -halfTrack, halfTrack};
    const float zs[4] = {frontAxle, frontAxle, rearAxle, rearAxle};
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = n.vehicle->addWheel(btVector3(xs[i], connectionHeight, zs[i]), down, axle, suspensionRest,
                                             wheelRadius, n.tuning, i < 2);
        w.m_rollInfluence = rollInfluence;
    }
    dyn->addAction(n.vehicle.get());
    // The callback holds this, so the listener must be removed before the car goes away.
    n.listener = physics->AddSubstepListener([this](float dt) { Substep(dt); });
}

void CarController::TearDown() {
    if (!native) return;
    if (physics) {
        // The physics world holds a bare pointer to the vehicle, so it is taken out before native
        // is destroyed. physics is released last because the raycaster points to it.
        physics->native()->removeAction(native->vehicle.get());
        physics->RemoveSubstepListener(native->listener);
    }
    native.reset();
    physics.reset();
}

// Metres per second along the car's own forward axis: negative in reverse, and sideways sliding
// does not count.
float CarController::speed() const {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), rb->rotation() * glm::vec3(0, 0, 1));
}

// Contacts as of the last wheel raycasts; 0 before Build.
int CarController::wheelsInContact() const {
    if (!native) return 0;
    int count = 0;
    for (int i = 0; i < native->vehicle->getNumWheels(); ++i)
        count += native->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return count;
}

void CarController::SetEngineSound(bool on) {
    // The state is stored even when no callback is set.
    engineOn = on;
    if (onEngineSound) onEngineSound(on);
}

void CarController::Update() {
    // A car's own input function takes precedence over the shared controls.
    current = input ? input() : DrivingInputs::shared;
    // The first touch of gas releases the start hold; until then the handbrake is forced on.
    if (current.gas > 0) holdForStart = false;
    if (holdForStart) current.handbrake = 1;
}

void CarController::FixedUpdate() {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    if (!rb || !rb->nativeBody()) return;
    if (!native || native->chassis != rb->nativeBody()) Build(); // the body was made anew
    if (!native) return;
    btRaycastVehicle& v = *native->vehicle;
    const float dt = static_cast<float>(world().time.fixedDeltaTime);
    // Seconds per substep, used to turn brake force into impulse. At 60 substeps a second, a
    // coasting wheel gets 300 / 4 / 60 = 1.25 N s.
    const float sub = 1.0f / static_cast<float>(physics->substepRate());
    const float fwd = speed();

    // Engine, brakes and reverse.
    const float gas = std::clamp(current.gas, 0.0f, 1.0f);
    const float brake = std::clamp(current.brake, 0.0f, 1.0f);
    float drive = 0, braking = 0;
    // Above topSpeed the engine only stops pushing; it does not slow a car that boost or a slope
    // has taken further.
    if (gas > 0 && fwd < topSpeed) drive = gas * engineForce;
    // One pedal does two jobs: above 1 m/s it brakes, below that it reverses at 60% of the engine
    // force until reverseSpeed is reached.
    if (brake > 0) {
        if (fwd > 1.0f) braking = brake * brakeForce;
        else if (-fwd < reverseSpeed) drive -= brake * engineForce * 0.6f;
    }
    if (gas == 0 && brake == 0) braking = kCoastBrake;
    const float hand = std::clamp(holdForStart ? 1.0f : current.handbrake, 0.0f, 1.0f);

    // Steering: less lock at speed, eased toward the wanted angle.
    const float want = std::clamp(current.steer, -1.0f, 1.0f);
    // steering is a fraction of full lock, -1 to 1, and changes by at most this much per step.
    // With steerSpeed 4 and dt 0.02 that is 0.08, so centre to full lock takes 13 steps.
    const float stepMax = steerSpeed * dt;
    steering += std::clamp(want - steering, -stepMax, stepMax);
    // 0 at rest, 1 at topSpeed and beyond. The lower bound of 1 avoids dividing by zero. With
    // limits of 30 and 10 degrees, half of topSpeed allows 20.
    const float t = std::clamp(std::abs(fwd) / std::max(topSpeed, 1.0f), 0.0f, 1.0f);
    const float angle = glm::radians(maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t) * steering;

    for (int i = 0; i < 4; ++i) {
        // All four wheels are driven equally.
        v.applyEngineForce(drive / 4, i);
        float b = braking / 4;
        // The handbrake acts on the rear wheels only, half of its force on each.
        if (i >= 2) b += hand * handbrakeForce / 2;
        v.setBrake(b * sub, i); // Bullet's brake is an impulse per substep
        if (i < 2) v.setSteeringValue(angle, i);
    }

    // Boost: drains the reserve while held (an empty reserve stays empty while it is held),
    // refills once let go.
    isBoosting = current.boost && reserve > 0;
    if (isBoosting) {
        // The reserve runs from 0 to 100 and drains even when the car is too fast for the boost
        // force to apply.
        reserve = std::max(0.0f, reserve - boostDrainPerSecond * dt);
        if (fwd < boostTopSpeed) rb->AddRelativeForce({0, 0, boostForce});
    } else if (!current.boost) {
        reserve = std::min(100.0f, reserve + boostRefillPerSecond * dt);
    }
    Publish(fwd);
    // Pushes along the car's own down axis and grows with the square of speed: a factor of 2 at 20
    // m/s gives 800 N.
    if (downforce > 0) rb->AddForce(rb->rotation() * glm::vec3(0, -downforce * fwd * fwd, 0));
}

void CarController::Publish(float forwardSpeed) const {
    // Metres per second to km/h: 10 becomes 36.
    currentSpeed = forwardSpeed * 3.6f;
    currentBoostReserve = reserve;
}

// Runs per physics substep, after the wheels' contact data is read from the vehicle. It averages
// the contact normals and then chooses between adhesion, righting or neither.
void CarController::Substep(float dt) {
    if (!native) return;
    btRaycastVehicle& v = *native->vehicle;
    btRigidBody& body = *native->chassis;
    int touching = 0;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const btWheelInfo::RaycastInfo& r = v.getWheelInfo(i).m_raycastInfo;
        if (!r.m_isInContact) continue;
        ++touching;
        normal += r.m_contactNormalWS;
    }
    // One wheel alone does not set the surface direction. Opposite normals can cancel out to zero,
    // which could not be normalized.
    if (touching >= 2 && normal.length2() > 0) {
        contactNormal = glm::normalize(ToGlm(normal));
        sinceContact = 0;
    } else {
        // The last good normal stays in use until adhesionMemory runs out, so a short hop does not
        // break the hold.
        sinceContact += dt;
    }
    // A body that cannot move has inverse mass 0; a mass of 0 then gives no impulse.
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    // adhesion is a multiple of the car's weight. With adhesion 1.5, 1000 kg and dt 1/60, the
    // impulse is 1.5 * 9.81 * 1000 / 60, about 245 N s. Once the memory has run out, a car with a
    // single wheel down gets neither this nor the righting.
    if (sinceContact <= adhesionMemory) {
        // Held to the surface: this is what carries the car round loops and along walls.
        body.applyCentralImpulse(ToBt(-contactNormal * (adhesion * kGravity * mass * dt)));
    } else if (touching == 0) {
        // In the air: calm the spin and turn the wheels back under the car.
        btVector3 w = body.getAngularVelocity() / (1.0f + airAngularDamping * dt);
        const btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
        // The cross product is the axis that turns the car's up toward world up. Its length is the
        // sine of the tilt: nothing when level, strongest on its side, and nothing again when
        // exactly upside down.
        w += up.cross(btVector3(0, 1, 0)) * (uprightStrength * dt);
        // The angular factor keeps locked rotation axes still, since setting the velocity directly
        // would bypass it.
        body.setAngularVelocity(w * body.getAngularFactor());
    }
}

void CarController::Bind(Binder<CarController>& b) {
    // The values from here to uprightStrength are read again in each FixedUpdate or Substep, so a
    // change acts at once.
    b.Field("engineForce", &CarController::engineForce).AtLeast(0);
    b.Field("topSpeed", &CarController::topSpeed);
    b.Field("reverseSpeed", &CarController::reverseSpeed);
    b.Field("brakeForce", &CarController::brakeForce).AtLeast(0);
    b.Field("handbrakeForce", &CarController::handbrakeForce).AtLeast(0);
    b.Field("maxSteerAngle", &CarController::maxSteerAngle);
    b.Field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle);
    b.Field("steerSpeed", &CarController::steerSpeed);
    b.Field("boostForce", &CarController::boostForce).AtLeast(0);
    b.Field("boostTopSpeed", &CarController::boostTopSpeed);
    b.Field("boostDrainPerSecond", &CarController::boostDrainPerSecond);
    b.Field("boostRefillPerSecond", &CarController::boostRefillPerSecond);
    b.Field("downforce", &CarController::downforce);
    b.Field("adhesion", &CarController::adhesion);
    b.Field("adhesionMemory", &CarController::adhesionMemory);
    b.Field("airAngularDamping", &CarController::airAngularDamping).AtLeast(0);
    b.Field("uprightStrength", &CarController::uprightStrength);
    // The values from here to connectionHeight are read in Build, so a change shows only after the
    // vehicle is built again.
    b.Field("wheelRadius", &CarController::wheelRadius).Above(0);
    b.Field("suspensionRest", &CarController::suspensionRest).AtLeast(0);
    b.Field("suspensionTravel", &CarController::suspensionTravel).AtLeast(0);
    b.Field("suspensionStiffness", &CarController::suspensionStiffness).Above(0);
    b.Field("dampingCompression", &CarController::dampingCompression).AtLeast(0);
    b.Field("dampingRelaxation", &CarController::dampingRelaxation).AtLeast(0);
    b.Field("maxSuspensionForce", &CarController::maxSuspensionForce).AtLeast(0);
    b.Field("frictionSlip", &CarController::frictionSlip).AtLeast(0);
    b.Field("rollInfluence", &CarController::rollInfluence);
    b.Field("halfTrack", &CarController::halfTrack).Above(0);
    b.Field("frontAxle", &CarController::frontAxle);
    b.Field("rearAxle", &CarController::rearAxle);
    b.Field("connectionHeight", &CarController::connectionHeight);
    b.Op("EngineSoundOn", &CarController::EngineSoundOn);
    b.Op("EngineSoundOff", &CarController::EngineSoundOff);
}

} // namespace vq
