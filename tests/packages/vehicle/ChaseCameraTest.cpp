#include "packages/vehicle/ChaseCamera.h"

#include "packages/vehicle/CinematicCamera.h"
#include "tests/packages/vehicle/TestTrack.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(ChaseCamera, FollowsItsCarWidensWithSpeedAndStopsWhenDisabled) {
    World world;
    test::Ground(world);
    test::TestCar car;
    test::SpawnCar(world, car);
    GameObject* camObject = world.CreateGameObject("Main Camera");
    auto* cam = camObject->AddComponent<ChaseCamera>();
    EXPECT_EQ(world.FindWithTag(ChaseCamera::kTag), camObject);
    cam->SetTarget(car.car);
    car.in.gas = 1;
    for (int i = 0; i < 300; ++i) world.Frame(0.02);
    const glm::vec3 carPos = car.object->transform()->position();
    const glm::vec3 eye = camObject->transform()->position();
    EXPECT_LT(eye.z, carPos.z - 3);                       // behind
    EXPECT_GT(eye.y, carPos.y + 1);                       // above
    EXPECT_GT(camObject->transform()->forward().z, 0.8f); // looking ahead at the car
    EXPECT_GT(cam->fieldOfView, cam->minimumFOV + 1);
    EXPECT_LE(cam->fieldOfView, cam->maximumFOV);

    cam->SetEnabled(false);
    for (int i = 0; i < 50; ++i) world.Frame(0.02);
    EXPECT_EQ(camObject->transform()->position(), eye);
}

TEST(ChaseCamera, StopsInFrontOfAWallThatWouldHideTheCar) {
    World world;
    test::Ground(world);
    test::TestCar car;
    test::SpawnCar(world, car);
    // A wall just behind the parked car, between it and where the camera would sit.
    test::Slab(world, "Wall", {0, 2, -3}, {20, 6, 0.5f});
    auto* cam = world.CreateGameObject("Main Camera")->AddComponent<ChaseCamera>();
    cam->SetTarget(car.car);
    for (int i = 0; i < 60; ++i) world.Frame(0.02);
    const glm::vec3 eye = cam->transform()->position();
    EXPECT_GT(eye.z, -2.75f) << "the camera stays on the car's side of the wall";
    EXPECT_LT(eye.z, car.object->transform()->position().z);
}

TEST(ChaseCamera, CameraButtonStepsThroughTheViewsAndWrapsAround) {
    World world;
    auto* cam = world.CreateGameObject("Cam")->AddComponent<ChaseCamera>();
    for (int i = 1; i <= ChaseCamera::kViewCount; ++i) {
        cam->ChangeView();
        EXPECT_EQ(static_cast<int>(cam->view), i % ChaseCamera::kViewCount);
    }
}

TEST(CinematicCamera, ResetPositionReturnsToWhereTheSceneStartedIt) {
    World world;
    GameObject* go = world.CreateGameObject("CineCam");
    go->transform()->localPosition = {3, 4, 5};
    auto* cine = go->AddComponent<CinematicCamera>();
    go->transform()->localPosition = {30, 1, 2};
    go->transform()->localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    cine->ResetPosition();
    EXPECT_EQ(go->transform()->localPosition, glm::vec3(3, 4, 5));
    EXPECT_EQ(go->transform()->localRotation, glm::quat(1, 0, 0, 0));
}

} // namespace
} // namespace vq
