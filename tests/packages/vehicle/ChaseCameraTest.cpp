#include "packages/vehicle/ChaseCamera.h"

#include "packages/vehicle/CinematicCamera.h"
#include "tests/packages/vehicle/TestTrack.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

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

// The share of the screen's height that the car's box covers, seen through the chase camera on a
// 16:9 screen.
float ScreenHeightShare(const ChaseCamera& cam, const test::TestCar& car) {
    const Transform* eye = cam.transform();
    const glm::mat4 view = glm::lookAt(eye->position(), eye->position() + eye->forward(), eye->up());
    const glm::mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), 16.0f / 9.0f, 0.3f, 1000.0f);
    const glm::mat4 toWorld = car.object->transform()->localToWorldMatrix();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 corner{i & 1 ? 0.9f : -0.9f, i & 2 ? 0.8f : -0.5f, i & 4 ? 2.1f : -2.1f, 1};
        const glm::vec4 clip = proj * view * toWorld * corner;
        lo = std::min(lo, clip.y / clip.w);
        hi = std::max(hi, clip.y / clip.w);
    }
    return (hi - lo) / 2;
}

TEST(ChaseCamera, KeepsTheCarCloseAndLargeAtAnySpeed) {
    // A smoothed world position trails a fast car by speed / smoothing metres; the follow keeps its
    // distance instead, with boosting pushing `distance` back to its farthest.
    float sizeAtFirst = 0;
    for (float kmh : {50.0f, 150.0f, 250.0f}) {
        SCOPED_TRACE(kmh);
        World world;
        test::Ground(world, 20000);
        test::TestCar car;
        test::SpawnCar(world, car);
        auto* cam = world.CreateGameObject("Main Camera")->AddComponent<ChaseCamera>();
        cam->SetTarget(car.car);
        cam->distance = 10.2f;
        for (int i = 0; i < 240; ++i) {
            car.body->SetVelocity(car.object->transform()->forward() * (kmh / 3.6f));
            world.Frame(1.0 / 60);
        }
        const float gap = glm::length(cam->transform()->position() - car.object->transform()->position());
        EXPECT_GT(gap, 4.0f);
        EXPECT_LT(gap, cam->maxDistance + 0.5f) << "the camera does not fall behind";
        const float size = ScreenHeightShare(*cam, car);
        EXPECT_GT(size, 0.12f) << "the car stays large on screen";
        if (sizeAtFirst == 0) sizeAtFirst = size;
        EXPECT_GT(size, sizeAtFirst * 0.9f) << "and keeps its size as the view widens";
        EXPECT_GT(cam->transform()->forward().z, 0.9f) << "looking along the road at the car";
    }
}

TEST(ChaseCamera, StopsInFrontOfAWallThatWouldHideTheCarUnlessThatPutsItInTheCar) {
    // A wall a little way behind the parked car, between it and where the camera would sit: the
    // camera comes in. A wall right behind the car: coming in would put the camera into the car,
    // so it stays (the renderer fades the wall).
    for (float wallZ : {-6.0f, -2.5f}) {
        SCOPED_TRACE(wallZ);
        World world;
        test::Ground(world);
        test::TestCar car;
        test::SpawnCar(world, car);
        test::Slab(world, "Wall", {0, 2, wallZ}, {20, 6, 0.5f});
        auto* cam = world.CreateGameObject("Main Camera")->AddComponent<ChaseCamera>();
        cam->SetTarget(car.car);
        cam->distance = cam->maxDistance;
        for (int i = 0; i < 60; ++i) world.Frame(0.02);
        const float eyeZ = cam->transform()->position().z;
        if (wallZ < -4) {
            EXPECT_GT(eyeZ, wallZ + 0.25f) << "the camera stays on the car's side of the wall";
            EXPECT_LT(eyeZ, car.object->transform()->position().z - 4);
        } else {
            EXPECT_LT(eyeZ, wallZ - 1) << "the camera keeps its place behind the wall";
        }
    }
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
