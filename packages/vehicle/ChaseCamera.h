#pragma once
// The chase camera: follows its target car from behind and above, widening its field of view
// with speed. The camera button steps through its view modes. Its object carries the tag
// "ChaseCamera" so that the game can find it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class CarController;

enum class ChaseView : int { Behind = 0, Near = 1, Far = 2, Top = 3, Hood = 4 };

class ChaseCamera final : public Component {
public:
    static constexpr const char* kTag = "ChaseCamera";
    static constexpr int kViewCount = 5;

    Handle<CarController> playerCar;
    float height = 2;            // m above the car
    float distance = 6;          // m behind the car
    float minimumFOV = 50;       // degrees at rest
    float maximumFOV = 60;       // degrees at the car's top speed
    float positionSmoothing = 8; // 1/s
    float rotationSmoothing = 6; // 1/s
    ChaseView view = ChaseView::Behind;

    /// Vertical field of view this frame, degrees; the renderer's camera takes it.
    float fieldOfView = 50;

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
    bool snap = true; // jump to the car on the first frame after a new target or enable
};

class ClassDB;
void RegisterVehicleTypes(ClassDB& db);

} // namespace vq
