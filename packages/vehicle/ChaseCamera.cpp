#include "packages/vehicle/ChaseCamera.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LookRotation.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CinematicCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {
float Blend(float rate, double dt) { return 1.0f - std::exp(-rate * static_cast<float>(dt)); }
} // namespace

void ChaseCamera::Awake() {
    if (gameObject()->tag == "Untagged") gameObject()->tag = kTag;
}

void ChaseCamera::OnEnable() { snap = true; }

void ChaseCamera::SetTarget(CarController* car) {
    playerCar = car;
    snap = true;
}

void ChaseCamera::ChangeView() { view = static_cast<ChaseView>((static_cast<int>(view) + 1) % kViewCount); }

void ChaseCamera::LateUpdate() {
    CarController* car = playerCar.Get();
    if (!car || !car->gameObject()->activeInHierarchy()) return;
    Transform* self = transform();
    const Transform* t = car->transform();
    const glm::vec3 carPos = t->position();
    // Behind the car on the level's horizontal plane, so that loops do not spin the view. While
    // the car is steep or upside down (a loop, a wall ride, a flip) the camera keeps the heading
    // it had: the car's own heading turns about there and would swing the camera over the car.
    glm::vec3 flat = -t->forward();
    flat.y = 0;
    if (snap || (t->up().y > 0.5f && glm::length(flat) > 0.1f))
        back = glm::length(flat) > 1e-3f ? glm::normalize(flat) : back;

    const float share = std::clamp(std::abs(car->speed()) / std::max(car->topSpeed, 1.0f), 0.0f, 1.0f);
    fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * share;
    // In by the ratio the view widens, so that the car's size on screen stays the same.
    const float lens = std::tan(glm::radians(minimumFOV) * 0.5f) / std::tan(glm::radians(fieldOfView) * 0.5f);
    const float follow = std::clamp(distance, 0.0f, maxDistance) * lens;

    focus = carPos + t->up() * 0.8f;
    glm::vec3 look = focus, eye;
    switch (view) {
    case ChaseView::Behind: eye = carPos + back * follow + glm::vec3(0, height, 0); break;
    case ChaseView::Near: eye = carPos + back * (follow * 0.6f) + glm::vec3(0, height * 0.7f, 0); break;
    case ChaseView::Far: eye = carPos + back * (follow * 1.6f) + glm::vec3(0, height * 1.5f, 0); break;
    case ChaseView::Top: eye = carPos + back * 2.0f + glm::vec3(0, height + 10, 0); break;
    case ChaseView::Hood:
        eye = carPos + t->up() * 1.1f + t->forward() * 0.5f;
        look = eye + t->forward() * 10.0f;
        break;
    }
    const double dt = world().time.deltaTime;
    if (snap || view == ChaseView::Hood) {
        offset = eye - carPos;
        self->SetPosition(view == ChaseView::Hood ? eye : KeepInSight(look, eye, t));
        self->SetRotation(LookRotation(look - self->position()));
        snap = false;
        return;
    }
    // The spring works on the offset from the car, so that the camera never falls behind.
    offset = glm::mix(offset, eye - carPos, Blend(positionSmoothing, dt));
    self->SetPosition(KeepInSight(look, carPos + offset, t));
    self->SetRotation(
        glm::slerp(self->rotation(), LookRotation(look - self->position()), Blend(rotationSmoothing, dt)));
}

glm::vec3 ChaseCamera::KeepInSight(const glm::vec3& look, const glm::vec3& eye, const Transform* car) {
    // Track pieces between the car and the camera (a tall wall, a tunnel roof) would hide the
    // car: stop the camera just in front of the first one. The car's own parts do not count.
    // A piece right behind the car (a loop's track seen from outside) would put the camera into
    // the car: then it stays where it is, and the renderer fades what stands in between.
    const glm::vec3 toEye = eye - look;
    const float length = glm::length(toEye);
    if (length < 1e-3f) return eye;
    const glm::vec3 dir = toEye / length;
    constexpr float margin = 0.4f;
    constexpr float minimumSight = 4.5f; // m from the framed point: a car length clear of it
    float travelled = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        RaycastHit hit;
        const glm::vec3 from = look + dir * travelled;
        if (!Physics::Raycast(world(), from, dir, hit, length - travelled, AllLayers, QueryTriggers::Ignore))
            return eye;
        const Transform* hitAt = hit.transform();
        bool ownPart = false;
        for (const Transform* t = hitAt; t && !ownPart; t = t->parent()) ownPart = t == car;
        if (!ownPart) {
            const float reach = travelled + hit.distance - margin;
            return reach >= minimumSight ? look + dir * reach : eye;
        }
        travelled += hit.distance + 0.05f;
        if (travelled >= length) return eye;
    }
    return eye;
}

void ChaseCamera::Bind(Binder<ChaseCamera>& b) {
    b.Field("playerCar", &ChaseCamera::playerCar);
    b.Field("height", &ChaseCamera::height);
    b.Field("distance", &ChaseCamera::distance);
    b.Field("maxDistance", &ChaseCamera::maxDistance);
    b.Field("minimumFOV", &ChaseCamera::minimumFOV);
    b.Field("maximumFOV", &ChaseCamera::maximumFOV);
    b.Field("positionSmoothing", &ChaseCamera::positionSmoothing);
    b.Field("rotationSmoothing", &ChaseCamera::rotationSmoothing);
    b.Field("view", &ChaseCamera::view);
    b.Op("ChangeView", &ChaseCamera::ChangeView);
}

void RegisterVehicleTypes(ClassDB& db) {
    db.RegisterComponent<CarController>("CarController");
    db.RegisterComponent<ChaseCamera>("ChaseCamera");
    db.RegisterComponent<CinematicCamera>("CinematicCamera");
}

} // namespace vq
