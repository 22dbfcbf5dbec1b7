/*
 * Runs camera shakes in a small world and checks where the cameras end up. A shake is started on
 * one camera, on every enabled camera or by distance from a point, and then advances with the
 * world's frames. While it lasts, an offset is added to the camera's local position, and
 * afterwards the camera has to be back at its resting place. The tests step frames of 1/60 s and
 * compare peak offsets, since a single frame may happen to lie near zero.
 */
#include "packages/camerashake/CameraShaker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

class CameraShakerTest : public ::testing::Test {
protected:
    World world;
    CameraShaker* Camera(glm::vec3 at) {
        GameObject* go = world.CreateGameObject("Camera");
        go->transform()->localPosition = at;
        return go->AddComponent<CameraShaker>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60);
    }
};

TEST_F(CameraShakerTest, ShakeAllShakesEveryCameraAndLeavesItWhereItWas) {
    CameraShaker* a = Camera({0, 0, 0});
    CameraShaker* b = Camera({100, 0, 0});
    CameraShaker* off = Camera({5, 0, 0});
    off->SetEnabled(false);
    ShakePreset preset;
    preset.duration = 0.5f;
    // The return value counts the cameras that were shaken; the disabled one is left out.
    EXPECT_EQ(CameraShaker::ShakeAll(world, preset), 2);
    float moved = 0;
    // 20 frames are about 0.33 s, inside the 0.5 s shake. The 30 frames further down bring the
    // total to about 0.83 s, well past its end.
    for (int i = 0; i < 20; ++i) {
        Run(1);
        moved = std::max(moved, glm::length(a->transform()->localPosition));
        EXPECT_EQ(glm::length(a->offset()) > 0, glm::length(b->offset()) > 0);
    }
    EXPECT_GT(moved, 0.05f);
    EXPECT_EQ(off->transform()->localPosition, glm::vec3(5, 0, 0));
    Run(30);
    EXPECT_EQ(a->activeShakes(), 0);
    EXPECT_NEAR(glm::length(a->transform()->localPosition), 0.0f, 1e-5f);
    // The tolerance is wider than for the first camera because floats near 100 are spaced more
    // coarsely than near 0.
    EXPECT_NEAR(glm::length(b->transform()->localPosition - glm::vec3(100, 0, 0)), 0.0f, 1e-4f);
    // A w of 1 or -1 is no rotation at all, as a quaternion and its negative turn the same way.
    EXPECT_GT(std::abs(a->transform()->localRotation.w), 0.99999f);
}

TEST_F(CameraShakerTest, ShakeFromAPointFadesWithDistance) {
    CameraShaker* near = Camera({1, 0, 0});
    CameraShaker* mid = Camera({6, 0, 0});
    CameraShaker* far = Camera({50, 0, 0});
    ShakePreset preset;
    // With a radius of 10, the cameras at 1 and 6 are shaken and the one at 50 gets no shake at
    // all.
    EXPECT_EQ(CameraShaker::ShakeAllFrom(world, preset, {0, 0, 0}, 10), 2);
    EXPECT_EQ(far->activeShakes(), 0);
    float nearMax = 0, midMax = 0;
    for (int i = 0; i < 20; ++i) {
        Run(1);
        nearMax = std::max(nearMax, glm::length(near->offset()));
        midMax = std::max(midMax, glm::length(mid->offset()));
    }
    EXPECT_GT(nearMax, midMax * 1.5f);
    EXPECT_GT(midMax, 0.0f);
}

TEST_F(CameraShakerTest, ShakeIsFrozenWithTheGameAndAMovedCameraKeepsItsNewPlace) {
    CameraShaker* cam = Camera({0, 0, 0});
    ShakePreset preset;
    cam->Shake(preset);
    Run(3);
    world.time.timeScale = 0;
    Run(60);
    EXPECT_EQ(cam->activeShakes(), 1);
    world.time.timeScale = 1;
    // The old position still held the shake's offset and this assignment wipes it out. Taking that
    // offset away again would leave the camera beside its new place.
    cam->transform()->localPosition = {0, 10, 0}; // a follow camera placed it this frame
    Run(60);
    EXPECT_NEAR(glm::length(cam->transform()->localPosition - glm::vec3(0, 10, 0)), 0.0f, 1e-4f);
}

} // namespace
} // namespace vq
