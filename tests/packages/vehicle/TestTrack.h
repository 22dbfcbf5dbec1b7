/*
 * Builds the track pieces and the car that driving tests run on. The track helpers add an object
 * with a box or mesh collider and no rigid body, and return it. `SpawnCar` fills a `TestCar`,
 * whose `in` the car then reads as its controls, so a test drives by changing that field between
 * frames.
 */
#pragma once
// Small test tracks and a test car for the vehicle tests and benchmarks.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "packages/vehicle/CarController.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace vq::test {

inline GameObject* Slab(World& world, const char* name, glm::vec3 center, glm::vec3 size,
                        glm::quat rot = {1, 0, 0, 0}) {
    GameObject* go = world.CreateGameObject(name);
    go->tag = "Ramp";
    go->transform()->localPosition = center;
    go->transform()->localRotation = rot;
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

/// Flat ground whose top is at y = 0.
inline GameObject* Ground(World& world, float size = 2000) {
    return Slab(world, "Ground", {0, -0.5f, 0}, {size, 1, size});
}

/// A road along a polyline of centre points, `width` wide across X.
inline GameObject* Strip(World& world, const char* name, const std::vector<glm::vec3>& line, float width = 8) {
    GameObject* go = world.CreateGameObject(name);
    go->tag = "Ramp";
    auto* mesh = go->AddComponent<MeshCollider>();
    // Each point adds a left vertex (even index) and a right one (odd), and each point after the
    // first closes a quad with the one before: point 1 gives triangles 0, 1, 2 and 1, 3, 2, wound
    // the same way. The width lies along X whatever the line's direction, so the road has to run
    // mainly along Z.
    for (size_t i = 0; i < line.size(); ++i) {
        mesh->vertices.push_back(line[i] + glm::vec3(-width / 2, 0, 0));
        mesh->vertices.push_back(line[i] + glm::vec3(width / 2, 0, 0));
        if (i == 0) continue;
        const int b = 2 * static_cast<int>(i);
        mesh->triangles.insert(mesh->triangles.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
    }
    return go;
}

/// A loop of radius `radius` starting at the origin heading +Z, drifting `offset` to +X over one turn.
inline GameObject* Loop(World& world, float radius, float offset = 10, float width = 8, int segments = 96) {
    GameObject* go = world.CreateGameObject("Loop");
    go->tag = "Ramp";
    auto* mesh = go->AddComponent<MeshCollider>();
    // Runs to `segments` inclusive: the last pair of vertices closes the turn but stays separate
    // from the first, being `offset` further along X.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 c(offset * static_cast<float>(i) / static_cast<float>(segments), radius - radius * std::cos(a),
                          radius * std::sin(a));
        mesh->vertices.push_back(c + glm::vec3(-width / 2, 0, 0));
        mesh->vertices.push_back(c + glm::vec3(width / 2, 0, 0));
        if (i == 0) continue;
        const int b = 2 * i;
        mesh->triangles.insert(mesh->triangles.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
    }
    return go;
}

/// The centre line of Loop(), at progress 0..1.
inline glm::vec3 LoopPoint(float radius, float offset, float u) {
    // Has to match the formula in Loop(). A quarter turn with radius and offset 10 gives (2.5, 10,
    // 10), half a turn (5, 20, 0).
    const float a = 2 * std::numbers::pi_v<float> * u;
    return {offset * u, radius - radius * std::cos(a), radius * std::sin(a)};
}

struct TestCar {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    CarController* car = nullptr;
    DrivingInputs in;
};

inline void SpawnCar(World& world, TestCar& out, glm::vec3 at = {0, 1, 0}, float yawDegrees = 0) {
    GameObject* go = world.CreateGameObject("Car");
    go->transform()->localPosition = at;
    go->transform()->localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    go->tag = "Player";
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {1.8f, 0.6f, 4.2f};
    out.body = go->AddComponent<Rigidbody>();
    out.body->mass = 1300;
    out.body->angularDrag = 0;
    out.body->centerOfMass = {0, -0.25f, 0};
    out.car = go->AddComponent<CarController>();
    // Keeps a reference to `out` and copies `out.in` at each call, so `out` must stay in place
    // while the car runs; changes to a copy of it do not reach the car.
    out.car->SetInputSource([&out] { return out.in; });
    out.object = go;
}

// Degrees from +Z, positive toward +X, ignoring pitch; the value jumps between 180 and -180 when
// the car faces -Z.
inline float Heading(const TestCar& c) {
    const glm::vec3 f = c.object->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace vq::test
