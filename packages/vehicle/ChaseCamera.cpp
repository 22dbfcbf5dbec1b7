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
    // Behind the car on the level's horizontal plane, so that loops do not spin the view.
    glm::vec3 back = -t->forward();
    back.y = 0;
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0, 0, -1);

    glm::vec3 eye, look = carPos + glm::vec3(0, 0.8f, 0);
    switch (view) {
    case ChaseView::Behind: eye = carPos + back * distance + glm::vec3(0, height, 0); break;
    case ChaseView::Near: eye = carPos + back * (distance * 0.6f) + glm::vec3(0, height * 0.7f, 0); break;
    case ChaseView::Far: eye = carPos + back * (distance * 1.6f) + glm::vec3(0, height * 1.5f, 0); break;
    case ChaseView::Top: eye = carPos + back * 2.0f + glm::vec3(0, height + 10, 0); break;
    case ChaseView::Hood:
        eye = carPos + t->up() * 1.1f + t->forward() * 0.5f;
        look = eye + t->forward() * 10.0f;
        break;
    }
    const double dt = world().time.deltaTime;
    const glm::quat facing = LookRotation(look - eye);
    if (snap || view == ChaseView::Hood) {
        self->SetPosition(view == ChaseView::Hood ? eye : KeepInSight(look, eye, car->transform()));
        self->SetRotation(facing);
        snap = false;
    } else {
        // Smoothed, then kept on the near side of any track piece that would hide the car.
        const glm::vec3 smoothed = glm::mix(self->position(), eye, Blend(positionSmoothing, dt));
        self->SetPosition(KeepInSight(look, smoothed, car->transform()));
        self->SetRotation(
            glm::slerp(self->rotation(), LookRotation(look - self->position()), Blend(rotationSmoothing, dt)));
    }
    const float share = std::clamp(std::abs(car->speed()) / std::max(car->topSpeed, 1.0f), 0.0f, 1.0f);
    fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * share;
}

glm::vec3 ChaseCamera::KeepInSight(const glm::vec3& look, const glm::vec3& eye, const Transform* car) {
    // Track pieces between the car and the camera (a loop's wall, a tunnel roof) would hide the
    // car: stop the camera just in front of the first one. The car's own parts do not count.
    const glm::vec3 toEye = eye - look;
    const float length = glm::length(toEye);
    if (length < 1e-3f) return eye;
    const glm::vec3 dir = toEye / length;
    constexpr float margin = 0.4f;
    float travelled = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        RaycastHit hit;
        const glm::vec3 from = look + dir * travelled;
        if (!Physics::Raycast(world(), from, dir, hit, length - travelled, AllLayers, QueryTriggers::Ignore))
            return eye;
        const Transform* hitAt = hit.transform();
        bool ownPart = false;
        for (const Transform* t = hitAt; t && !ownPart; t = t->parent()) ownPart = t == car;
        if (!ownPart) return look + dir * std::max(travelled + hit.distance - margin, 0.5f);
        travelled += hit.distance + 0.05f;
        if (travelled >= length) return eye;
    }
    return eye;
}

void ChaseCamera::Bind(Binder<ChaseCamera>& b) {
    b.Field("playerCar", &ChaseCamera::playerCar);
    b.Field("height", &ChaseCamera::height);
    b.Field("distance", &ChaseCamera::distance);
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
