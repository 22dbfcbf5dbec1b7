/*
 * Runs the cinematic cameras: a switchboard turns on a holder's camera by zone number, and the
 * camera then drives itself from its enable and update calls. The fly-out and glide cameras start
 * at the chase camera and close in on an end point. Switching off is a request: the fly-out camera
 * and the animated rig begin a way back and later switch off their own object. The remaining
 * components aim at the player's car, copy a field of view and place cars.
 */
#include "game/cameras/Cameras.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/render/Components.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"

#include <random>

namespace vq {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{20261223u};
    return rng;
}
// The distribution requires lo <= hi, so callers rule out an empty list before passing size - 1.
int RandomInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }
} // namespace

ChaseCamera* FindChaseCamera(World& world) { return world.FindObjectOfType<ChaseCamera>(true); }

float ChaseFieldOfView(ChaseCamera& chase) {
    if (Camera* c = chase.gameObject()->GetComponentInChildren<Camera>(true)) return c->fieldOfView;
    return chase.fieldOfView;
}

// The switchboard.

void CameraControler::Camera_ON(int i) {
    if (i != 1 && i != 2) {
        Debug::Log("No Camera is selected");
        return;
    }
    // Zones count from 1 and the list from 0, so zone 2 takes cameras[1]. A list too short or an
    // unset slot ends the call without a message.
    const size_t k = static_cast<size_t>(i - 1);
    if (k >= cameras.size() || !cameras[k]) return;
    if (auto* holder = cameras[k]->GetComponent<RandomCamera>()) holder->On_Camera();
}

// Finds the zone in use by whether a holder's first child is active, so that child has to be
// active while the holder's camera is on. The search stops at the first such holder.
void CameraControler::Camera_OFF() {
    for (size_t k = 0; k < 2 && k < cameras.size(); ++k) {
        GameObject* holder = cameras[k].Get();
        if (!holder || holder->transform()->childCount() == 0) continue;
        if (holder->transform()->GetChild(0)->gameObject()->activeInHierarchy()) {
            if (auto* rc = holder->GetComponent<RandomCamera>()) rc->Off_Camera();
            return;
        }
    }
    Debug::Log("No Camera is selected");
}

void CameraControler::Bind(Binder<CameraControler>& b) {
    b.Field("cameras", &CameraControler::cameras);
    b.Op("Camera_ON", &CameraControler::Camera_ON);
    b.Op("Camera_OFF", &CameraControler::Camera_OFF);
}

void RandomCamera::On_Camera() {
    if (cam) cam->SetActive(true);
}

// Leaves the camera object on: Return starts the way back, and OnCamera deactivates the object
// later.
void RandomCamera::Off_Camera() {
    if (!cam) return;
    if (auto* oc = cam->GetComponent<OnCamera>()) oc->Return();
}

void RandomCamera::Bind(Binder<RandomCamera>& b) {
    b.Field("cam", &RandomCamera::cam);
    b.Op("On_Camera", &RandomCamera::On_Camera);
    b.Op("Off_Camera", &RandomCamera::Off_Camera);
}

// The fly-out camera.

Camera* OnCamera::Lens() const { return gameObject()->GetComponent<Camera>(); }

void OnCamera::OnEnable() {
    s = true;
    ChaseCamera* chase = FindChaseCamera(world());
    if (chase) transform()->SetPosition(chase->transform()->position());
    if (CarController* car = world().FindObjectOfType<CarController>()) target = car->transform();
    // With three end points the draw is 0, 1 or 2. An empty list leaves i at 0, which Update's
    // bounds check rejects.
    i = endPos.empty() ? 0 : RandomInt(0, static_cast<int>(endPos.size()) - 1);
    if (Camera* c = Lens()) {
        // Kept before the chase camera's value overwrites it: Update glides the lens back to fov
        // and OnDisable restores it, so the next enable reads the same value.
        fov = c->fieldOfView;
        if (chase) c->fieldOfView = ChaseFieldOfView(*chase);
    }
    fovLerping = true;
}

void OnCamera::Update() {
    const float dt = static_cast<float>(world().time.deltaTime);
    Transform* self = transform();
    if (target) self->SetRotation(LookRotationTo(target->position() - self->position()));
    ChaseCamera* chase = FindChaseCamera(world());
    if (s && lerpValue < 1) {
        // The growing fraction applies to the distance still left, not to the whole trip. At
        // movementTime 10 and 0.02 s frames it runs 0.002, 0.004, 0.006; after 1 s lerpValue is
        // only 0.1, yet about 7% of the way remains.
        lerpValue += dt / movementTime;
        const size_t k = static_cast<size_t>(i);
        if (k < endPos.size() && endPos[k]) self->SetPosition(GlideStep(self->position(), endPos[k]->position(), lerpValue));
    }
    // The way back has its own counter, starts from wherever the flight out had got to and aims at
    // the chase camera's present position, which may move.
    if (!s) {
        if (revLerp < 1) {
            revLerp += dt / movementTime;
            if (chase) self->SetPosition(GlideStep(self->position(), chase->transform()->position(), revLerp));
        } else {
            gameObject()->SetActive(false);
        }
    }
    Camera* c = Lens();
    if (fovLerping) {
        if (fov_lerpValue < 1) {
            fov_lerpValue += dt / cameraTime;
            if (c) c->fieldOfView = GlideStep(c->fieldOfView, fov, fov_lerpValue);
        } else {
            fovLerping = false;
        }
    }
    if (rev_fov && rev_fov_lerpValue < 1) {
        rev_fov_lerpValue += dt / cameraTime;
        if (c && chase) c->fieldOfView = GlideStep(c->fieldOfView, ChaseFieldOfView(*chase), rev_fov_lerpValue);
    }
}

void OnCamera::OnDisable() {
    // Game speed returns to 1 whatever it was, so a slowdown does not outlast this camera.
    world().time.timeScale = 1;
    s = false;
    if (Camera* c = Lens()) c->fieldOfView = fov;
}

// Clearing s turns Update to the way back, and rev_fov starts the lens toward the chase camera's
// field of view. Off is requested too, so the object can go off before revLerp has counted to 1.
void OnCamera::Return() {
    s = false;
    rev_fov = true;
    Invoke("Off", 1);
}

void OnCamera::Off() { gameObject()->SetActive(false); }

void OnCamera::Bind(Binder<OnCamera>& b) {
    b.Field("endPos", &OnCamera::endPos);
    b.Field("movementTime", &OnCamera::movementTime);
    b.Field("cameraTime", &OnCamera::cameraTime);
    b.Op("Return", &OnCamera::Return);
    b.Op("Off", &OnCamera::Off);
}

// The glide camera.

void InCamera::OnEnable() {
    if (ChaseCamera* chase = FindChaseCamera(world())) {
        transform()->SetPosition(chase->transform()->position());
        transform()->SetRotation(chase->transform()->rotation());
        if (Camera* c = gameObject()->GetComponent<Camera>()) c->fieldOfView = ChaseFieldOfView(*chase);
    }
    lerpValue = 0;
}

void InCamera::Update() {
    // Rests once the count is full or while no end point is set; OnEnable zeroes the count, so
    // each enable plays the glide anew.
    if (lerpValue >= 1 || !endPos) return;
    lerpValue += static_cast<float>(world().time.deltaTime) / movementTime;
    Transform* self = transform();
    self->SetPosition(GlideStep(self->position(), endPos->position(), lerpValue));
    // Angles as plain numbers 0..360: no wrap-around.
    auto wrap360 = [](glm::vec3 e) {
        for (int k = 0; k < 3; ++k) {
            // The remainder keeps its sign: -30 stays -30 until the next line makes it 330.
            e[k] = std::fmod(e[k], 360.0f);
            if (e[k] < 0) e[k] += 360.0f;
        }
        return e;
    };
    const glm::vec3 from = wrap360(glm::degrees(glm::eulerAngles(self->rotation())));
    const glm::vec3 to = wrap360(glm::degrees(glm::eulerAngles(endPos->rotation())));
    // Each angle glides as a number, so halfway from 350 to 10 is 180, the long way round.
    self->SetRotation(glm::quat(glm::radians(GlideStep(from, to, lerpValue))));
}

void InCamera::Bind(Binder<InCamera>& b) {
    b.Field("movementTime", &InCamera::movementTime);
    b.Field("endPos", &InCamera::endPos);
}

// The animated rig.

void CameraParent::OnEnable() {
    anim = gameObject()->GetComponent<Animation>();
    r = RandomInt(0, 4);
    // The draw is 0..4 but clips count from 1: a draw of 2 plays InCam3.
    clip = "InCam" + std::to_string(r + 1);
    if (anim) anim->Play(clip);
}

void CameraParent::RunBackAnim() { StartCoroutine(CR_RunBack()); }

Task CameraParent::CR_RunBack() {
    const float length = anim ? anim->Length("InCam4Back") : 0.0f;
    if (anim) anim->Play("InCam4Back");
    // Holds the switch-off back for the length of the return clip; without an Animation the length
    // is 0.
    co_await WaitSeconds(length);
    world().time.timeScale = 1;
    gameObject()->SetActive(false);
}

void CameraParent::Bind(Binder<CameraParent>& b) { b.Op("RunBackAnim", &CameraParent::RunBackAnim); }

// The look-at camera.

void CameraLookAtPlayer::Awake() {
    if (!enabledAtStart) SetEnabled(false);
}

void CameraLookAtPlayer::Start() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get())
        if (gc->spawnedVehicle) target = gc->spawnedVehicle->transform();
}

void CameraLookAtPlayer::Update() {
    if (target) {
        transform()->SetRotation(LookRotationTo(target->position() - transform()->position()));
        return;
    }
    // Covers a vehicle that spawns after Start: the search repeats each frame until it succeeds.
    // The frame that finds it only stores the target, and turning begins on the next.
    if (GameplayController* gc = ToolsManager::gameplayController.Get())
        if (gc->spawnedVehicle) target = gc->spawnedVehicle->transform();
}

void CameraLookAtPlayer::Bind(Binder<CameraLookAtPlayer>& b) { 
    b.Field("target", &CameraLookAtPlayer::target);
    b.Field("enabledAtStart", &CameraLookAtPlayer::enabledAtStart);
}

void ChaseCameraLens::LateUpdate() {
    auto* chase = gameObject()->GetComponent<ChaseCamera>();
    auto* lens = gameObject()->GetComponent<Camera>();
    // With either component absent, the lens keeps the value it has.
    if (chase && lens) lens->fieldOfView = chase->fieldOfView;
}

// Scene utilities.

void CarsOnStart::OnEnable() {
    if (cars.empty() || !world().assets()) return;
    // Each spot draws for itself, so both can get the same template; an unset spot uses up no
    // draw.
    for (Transform* at : {pos1.Get(), pos2.Get()}) {
        if (!at) continue;
        const AssetRef& pick = cars[static_cast<size_t>(RandomInt(0, static_cast<int>(cars.size()) - 1))];
        if (GameObject* car = world().assets()->Instantiate(pick.path, world(), at)) {
            car->transform()->SetPosition(at->position());
            car->transform()->SetRotation(at->rotation());
        }
    }
}

void CarsOnStart::Bind(Binder<CarsOnStart>& b) {
    b.Field("pos1", &CarsOnStart::pos1);
    b.Field("pos2", &CarsOnStart::pos2);
    b.Field("cars", &CarsOnStart::cars);
}

void RegisterCamerasTypes(ClassDB& db) {
    db.RegisterComponent<CameraControler>("CameraControler");
    db.RegisterComponent<RandomCamera>("RandomCamera");
    db.RegisterComponent<OnCamera>("OnCamera");
    db.RegisterComponent<InCamera>("InCamera");
    db.RegisterComponent<CameraParent>("CameraParent");
    db.RegisterComponent<CameraLookAtPlayer>("CameraLookAtPlayer");
    db.RegisterComponent<ChaseCameraLens>("ChaseCameraLens");
    db.RegisterComponent<CarsOnStart>("CarsOnStart");
    // A pure marker: it has no behaviour and binds no fields.
    db.RegisterComponent<PointToSpawn>("PointToSpawn");
}

} // namespace vq
