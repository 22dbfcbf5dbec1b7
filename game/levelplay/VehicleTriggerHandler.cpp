/*
 * Reacts to what the vehicle touches and to what lies beneath it, choosing each reaction by the
 * other object's tag. Trigger zones drive the finish, checkpoints, cameras, constraints and
 * parenting, while collisions handle wrecks and landings. FixedUpdate probes downwards to re-arm
 * the landing shake once the vehicle is high enough and to end a jump camera near a ramp. The
 * flags shakeReady and cam link these paths: the first allows one shake per flight, the second
 * records that a jump camera is waiting to be undone.
 */
#include "game/levelplay/VehicleTriggerHandler.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraControler.h"
#include "game/core/DataBase.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelContent.h"
#include "packages/vehicle/ChaseCamera.h"

namespace vq {

namespace {
void PlayOnEffects(ClipPtr clip) {
    SoundManager* sm = ToolsManager::SoundManager();
    if (sm && sm->soundSource) sm->soundSource->PlayOneShot(clip);
}
} // namespace

// Uses player when it is set and this object otherwise. The result is null when that object has no
// Rigidbody, so callers test it. Parenting and rotation elsewhere act on this component's own
// transform, which may be a different object.
Rigidbody* VehicleTriggerHandler::Body() const {
    GameObject* root = player ? player.Get() : gameObject();
    return root->GetComponent<Rigidbody>();
}

void VehicleTriggerHandler::OnTriggerEnter(Collider& other) {
    lastCollider = &other;
    GameObject* zone = other.gameObject();
    const std::string& tag = zone->tag;
    HUDListner* hud = ToolsManager::hudListner.Get();
    GameplayController* gc = ToolsManager::gameplayController.Get();
    SoundManager* sm = ToolsManager::SoundManager();
    Transform* self = transform();
    if (tag == "LevelComplete") {
        if (Rigidbody* rb = Body()) rb->drag = 2;
        if (hud && hud->carControlsPanel) hud->carControlsPanel->SetActive(false);
        // The drag slows the car while this delay runs. The text must keep matching the method's
        // name.
        Invoke("Complete", 1.5);
    } else if (tag == "LevelFail") {
        if (hud) hud->OutOfRamp();
    } else if (tag == "CinematicCameraSwitch") {
        if (sm) PlayOnEffects(sm->RandomAppSound());
    } else if (tag == "CarStop") {
        zone->SetActive(false);
    } else if (tag == "Checkpoint") {
        if (sm) PlayOnEffects(sm->CheckPoint);
        if (hud && hud->checkPointImage) hud->checkPointImage->SetActive(true);
        // Keeps the zone's own transform as the revive point, so only its box is disabled below
        // and the object stays. ReviveListner closes at once while this is unset.
        if (gc) gc->checkpoint = zone->transform();
        if (auto* box = zone->GetComponent<BoxCollider>()) box->SetEnabled(false);
        StartCoroutine(Check_Point());
    } else if (tag == "RampIn") {
        self->SetParent(zone->transform()->parent(), true);
    } else if (tag == "Boost") {
        // Entering only plays the sound; the push comes from OnTriggerStay.
        if (sm) PlayOnEffects(sm->Start_Race_Sound);
    } else if (tag == "FreezePositionZ") {
        if (Rigidbody* rb = Body()) rb->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    } else if (tag == "FreezeRotationY") {
        if (Rigidbody* rb = Body()) rb->SetConstraints(RigidbodyConstraints::FreezeRotationY);
        inLoop = !inLoop;
    } else if (tag == "UnFreezeAll") {
        if (Rigidbody* rb = Body()) rb->SetConstraints(RigidbodyConstraints::None);
        inLoop = !inLoop;
    } else if (tag == "CameraChangeOn") {
        ChangeCamera(1);
    } else if (tag == "CameraChangeOn2") {
        ChangeCamera(2);
    } else if (tag == "CameraChangeOff") {
        if (GameObject* camObj = world().FindWithTag(ChaseCamera::kTag))
            if (auto* chase = camObj->GetComponent<ChaseCamera>()) {
                DataBase* db = ToolsManager::DB();
                // Raised vehicles get a camera height of 3, the rest 2, which is also the value
                // when there is no database.
                chase->height = db && IsRaisedCameraVehicle(db->allData.lastSelectedVehicle) ? 3.0f : 2.0f;
                chase->minimumFOV = 50;
                chase->maximumFOV = 60;
            }
    } else if (tag == "Block") {
        if (auto* box = zone->GetComponent<BoxCollider>()) box->SetEnabled(false);
        if (zone->transform()->childCount() > 0) zone->transform()->GetChild(0)->gameObject()->SetActive(true);
    } else if (tag == "Piston") {
        // The old value is kept because the flag flips before it is used. The first Piston zone
        // attaches the car to the zone's parent, the second returns it to the stored parent, the
        // third attaches it again.
        const bool wasOn = piston;
        piston = !piston;
        if (!wasOn) self->SetParent(zone->transform()->parent(), true);
        else self->SetParent(parent.Get(), true);
    }
}

void VehicleTriggerHandler::OnTriggerStay(Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    GameObject* root = player ? player.Get() : gameObject();
    Rigidbody* rb = root->GetComponent<Rigidbody>();
    if (!rb) return;
    // The push follows the zone's forward direction, not the car's, and is repeated on each stay
    // callback. Ten callbacks add 12000 in total, so the boost grows with the time spent inside
    // and with the physics rate.
    if (tag == "Boost") rb->AddForce(other.transform()->forward() * 1200.0f, ForceMode::Impulse);
    else if (tag == "test") rb->AddRelativeForce(glm::vec3(0, 0, 500), ForceMode::Force);
}

void VehicleTriggerHandler::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag == "RampOut") transform()->SetParent(nullptr, true);
}

void VehicleTriggerHandler::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->tag == "Hammer") {
        if (SoundManager* sm = ToolsManager::SoundManager()) PlayOnEffects(sm->CarCrash);
        // The vehicle is recorded before it is switched off below, so the controller still has a
        // handle to it while the wreck stands in its place.
        if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->originalVehicle = gameObject();
        if (!explosionCar.empty() && world().assets())
            if (GameObject* wreck = world().assets()->Instantiate(explosionCar.path, world())) {
                wreck->transform()->SetPosition(transform()->position());
                wreck->transform()->SetRotation(transform()->rotation());
            }
        if (HUDListner* hud = ToolsManager::hudListner.Get()) hud->OutOfRamp();
        gameObject()->SetActive(false);
    } else if (other->tag == "Ramp") {
        // A ramp contact and the short probe in FixedUpdate can both notice one landing; whichever
        // comes first clears the flag and the other does nothing.
        if (shakeReady) {
            const glm::vec3 p = transform()->position();
            ShakeOnce(p.x, p.y, p.z);
        }
    }
}

namespace {
/// The first collider along the ray that is not part of the vehicle itself.
bool ProbeBelow(PhysicsWorld& physics, const GameObject& vehicle, glm::vec3 origin, glm::vec3 dir, float length,
                RaycastHit& hit) {
    // Distance already covered by earlier rays. With length 10 and an own collider at 0.5, the
    // next ray starts 0.51 along and may run 9.49; a hit 3 further on is reported as 3.51 from the
    // first origin.
    float travelled = 0;
    // Bounds the work: if eight hits in a row belong to the vehicle, the probe reports a miss.
    // After a false result, hit may still describe one of those own colliders, so it must not be
    // read.
    for (int i = 0; i < 8; ++i) {
        if (!physics.Raycast(origin, dir, hit, length - travelled)) return false;
        const Transform* t = hit.collider->transform();
        bool own = false;
        for (; t; t = t->parent())
            if (t == vehicle.transform()) own = true;
        if (!own) {
            hit.distance += travelled;
            return true;
        }
        // The extra 0.01 moves the origin just past the surface, so that the next ray does not
        // start on it.
        const float step = hit.distance + 0.01f;
        travelled += step;
        origin += dir * step;
        if (travelled >= length) return false;
    }
    return false;
}
} // namespace

void VehicleTriggerHandler::FixedUpdate() {
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (!physics) return;
    // The probe follows the vehicle's own underside, not gravity, so a rolled car looks sideways.
    const glm::vec3 down = -transform()->up();
    const glm::vec3 origin = transform()->position();
    const GameObject& self = *gameObject();
    RaycastHit hit;
    if (ProbeBelow(*physics, self, origin, down, 2, hit)) {
        if (hit.collider && hit.collider->gameObject()->tag == "Ramp") {
            road = true;
            if (shakeReady) ShakeOnce(hit.point.x, hit.point.y, hit.point.z);
        }
        // Anything within 2 units ends the step, ramp or not, so the longer probes run only in the
        // air.
        return;
    }
    // Between 2 and 10 units nothing changes. A hop to 5 therefore does not re-arm the shake,
    // while a jump to 12 does.
    if (ProbeBelow(*physics, self, origin, down, 10, hit)) return;
    road = false;
    shakeReady = true;
    if (ProbeBelow(*physics, self, origin, down, Infinity, hit)) {
        const std::string& tag = hit.collider ? hit.collider->gameObject()->tag : std::string();
        if (tag == "LevelFail") road = true;
        // This point is reached only when the 10 unit probe has missed, so the jump camera ends on
        // the way down, before the car touches the ramp.
        if (tag == "Ramp" && hit.distance <= 35) ReturnCamera();
    }
}

void VehicleTriggerHandler::Complete() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LoadComplete();
}

void VehicleTriggerHandler::ChangeCamera(int i) {
    cam = true;
    if (CameraControler* cc = world().FindObjectOfType<CameraControler>()) cc->Camera_ON(i);
    // The slow motion lasts until ShakeOnce sets the scale to 1; ReturnCamera changes only the
    // camera.
    world().time.timeScale = 0.75f;
}

void VehicleTriggerHandler::ReturnCamera() {
    // FixedUpdate may ask on many steps in a row, and this lets only the first one switch the
    // camera off.
    if (!cam) return;
    if (CameraControler* cc = world().FindObjectOfType<CameraControler>()) cc->Camera_OFF();
    cam = false;
}

void VehicleTriggerHandler::ShakeOnce(float x, float y, float z) {
    world().time.timeScale = 1;
    glm::quat r = transform()->rotation();
    r.x = 0;
    transform()->SetRotation(r);
    CameraShaker::ShakeAll(world(), shakePreset);
    if (SoundManager* sm = ToolsManager::SoundManager()) PlayOnEffects(sm->Impact);
    if (!spark.empty() && world().assets())
        if (GameObject* s = world().assets()->Instantiate(spark.path, world())) {
            s->transform()->SetPosition({x, y, z});
            s->transform()->SetRotation(transform()->rotation());
        }
    shakeReady = false;
    lerpValue = 0;
    // Lifts the constraints 0.2 seconds after landing. Any constraint a zone sets within that time
    // is lifted too.
    Invoke("UnFreezAll", 0.2);
}

void VehicleTriggerHandler::UnFreezAll() {
    if (Rigidbody* rb = Body()) rb->SetConstraints(RigidbodyConstraints::None);
}

Task VehicleTriggerHandler::Check_Point() {
    co_await WaitSeconds(0.8);
    // The HUD is looked up again after the wait, since it may have gone in the meantime.
    if (HUDListner* hud = ToolsManager::hudListner.Get())
        if (hud->checkPointImage) hud->checkPointImage->SetActive(false);
}

Task VehicleTriggerHandler::CR_ResetTrigger() {
    co_await WaitSeconds(1);
    triggered = false;
}

glm::quat VehicleTriggerHandler::SetRot(Transform* t) {
    // Without a target nothing turns, and the current rotation is returned.
    if (!t) return transform()->rotation();
    glm::quat r = t->rotation();
    r.x = 0;
    transform()->SetRotation(r);
    return r;
}

glm::quat VehicleTriggerHandler::SetRotZ(Transform* t) {
    if (!t) return transform()->rotation();
    glm::quat r = t->rotation();
    r.z = 0;
    transform()->SetRotation(r);
    return r;
}

// Complete and UnFreezAll are also named in the delayed calls above, so a rename has to change
// both places.
void VehicleTriggerHandler::Bind(Binder<VehicleTriggerHandler>& b) {
    b.Field("player", &VehicleTriggerHandler::player);
    b.Field("explosionCar", &VehicleTriggerHandler::explosionCar);
    b.Field("spark", &VehicleTriggerHandler::spark);
    b.Field("shakePreset", &VehicleTriggerHandler::shakePreset);
    b.Field("lerpSpeed", &VehicleTriggerHandler::lerpSpeed);
    b.Op("Complete", &VehicleTriggerHandler::Complete);
    b.Op("ChangeCamera", &VehicleTriggerHandler::ChangeCamera);
    b.Op("ReturnCamera", &VehicleTriggerHandler::ReturnCamera);
    b.Op("UnFreezAll", &VehicleTriggerHandler::UnFreezAll);
}

} // namespace vq
