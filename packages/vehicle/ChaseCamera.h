#pragma once
// The chase camera: follows its target car from behind and above, widening its field of view
// with speed. The camera button steps through its view modes. Its object carries the tag
// "ChaseCamera" so that the game can find it.
//
// The follow is a spring on the offset from the car, not on the camera's place in the world, so
// the camera keeps its distance at any speed: a smoothed world position would trail the car by
// speed / positionSmoothing metres (8 m at 230 km/h). As the field of view widens with speed the
// camera comes in by the same ratio, so the car keeps its size on screen while the scenery
// around it opens up.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace vq {

class CarController;

enum class ChaseView : int { Behind = 0, Near = 1, Far = 2, Top = 3, Hood = 4 };

class ChaseCamera final : public Component {
public:
    static constexpr const char* kTag = "ChaseCamera";
    static constexpr int kViewCount = 5;

    Handle<CarController> playerCar;
    float height = 2;            // m above the car
    float distance = 6;          // m behind the car (boosting pushes it back)
    float maxDistance = 8.5f;    // m: the farthest the camera follows, whatever `distance` says
    float minimumFOV = 50;       // degrees at rest
    float maximumFOV = 60;       // degrees at the car's top speed
    float positionSmoothing = 8; // 1/s, how fast the offset from the car settles
    float rotationSmoothing = 6; // 1/s
    ChaseView view = ChaseView::Behind;

    /// Vertical field of view this frame, degrees; the renderer's camera takes it.
    float fieldOfView = 50;
    /// The point the camera frames this frame (above the car's roof), world space.
    glm::vec3 focus{0};

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void SetTarget(CarController* car);
    /// Steps to the next view mode (after the last comes the first).
    void ChangeView();

    static void Bind(Binder<ChaseCamera>& b);

private:
    /// `eye`, or nearer to `look` when solid level pieces stand between them.
    glm::vec3 KeepInSight(const glm::vec3& look, const glm::vec3& eye, const Transform* car);
    bool snap = true;         // jump to the car on the first frame after a new target or enable
    glm::vec3 offset{0};      // camera position minus car position, smoothed
    glm::vec3 back{0, 0, -1}; // horizontal direction from the car to the camera
};

class ClassDB;
void RegisterVehicleTypes(ClassDB& db);

} // namespace vq
