/*
 * Looks up the chase camera and its lens, and draws random picks from one generator that keeps its
 * state between calls, so the order of calls decides which pick each caller gets.
 */
#include "game/cameras/CameraTools.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/ChaseCamera.h"

#include <random>

namespace vq {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{20261223u};
    return rng;
}
} // namespace

int RandomInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }

ChaseCamera* FindChaseCamera(World& world) { return world.FindObjectOfType<ChaseCamera>(true); }

float ChaseFieldOfView(ChaseCamera& chase) {
    if (Camera* c = chase.gameObject()->GetComponentInChildren<Camera>(true)) return c->fieldOfView;
    return chase.fieldOfView;
}

} // namespace vq
