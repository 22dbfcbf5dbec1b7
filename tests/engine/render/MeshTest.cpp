#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

struct Shape {
    std::string name;
    MeshData mesh;
    glm::vec3 size;                             // expected extent of the bounds
    std::function<glm::vec3(glm::vec3)> inside; // a point the surface faces away from (or towards)
    bool facesInward;                           // track surfaces face the driver inside the curve
};

// The driving surface of a loop: its first layer (the second is the underside).
MeshData RoadOf(MeshData loop) {
    loop.indices.resize(loop.indices.size() / 2);
    return loop;
}

TEST(ProceduralMeshes, TrianglesWindTheWayTheirNormalsPointAndBoundsMatchTheSize) {
    const std::vector<Shape> shapes = {
        {"box", Meshes::Box({2, 1, 4}), {2, 1, 4}, [](glm::vec3) { return glm::vec3(0); }, false},
        {"wedge", Meshes::Wedge({2, 1, 4}), {2, 1, 4}, [](glm::vec3) { return glm::vec3(0, -0.2f, 0.6f); }, false},
        {"rounded box", Meshes::RoundedBox({2, 1, 4}, 0.2f), {2, 1, 4}, [](glm::vec3) { return glm::vec3(0); }, false},
        {"cylinder", Meshes::Cylinder(1, 3, 12), {2, 3, 2}, [](glm::vec3) { return glm::vec3(0); }, false},
        {"sphere", Meshes::Sphere(2, 16, 10), {4, 4, 4}, [](glm::vec3) { return glm::vec3(0); }, false},
        // A loop's road faces the circle's centre; a pipe's inner surface faces its axis.
        {"loop",
         RoadOf(Meshes::Loop(10, 6, 360, 8, 32, 0)),
         {14, 20, 20},
         [](glm::vec3 p) { return glm::vec3(p.x, 10, 0); },
         true},
        {"half-pipe",
         Meshes::Pipe(5, 20, 180, 16),
         {10, 5, 20},
         [](glm::vec3 p) { return glm::vec3(0, 5, p.z); },
         true},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.mesh.indices.empty());
        ASSERT_EQ(s.mesh.indices.size() % 3, 0u);
        for (size_t t = 0; t < s.mesh.indices.size(); t += 3) {
            const Vertex& a = s.mesh.vertices[s.mesh.indices[t]];
            const Vertex& b = s.mesh.vertices[s.mesh.indices[t + 1]];
            const Vertex& c = s.mesh.vertices[s.mesh.indices[t + 2]];
            const glm::vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(wound) < 1e-6f) continue; // the poles of a sphere
            EXPECT_GT(glm::dot(wound, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            const float away = glm::dot(glm::normalize(wound), centre - s.inside(centre));
            if (s.facesInward) EXPECT_LT(away, 0) << "triangle " << t / 3;
            else EXPECT_GT(away, 0) << "triangle " << t / 3;
        }
        glm::vec3 lo, hi;
        s.mesh.Bounds(lo, hi);
        EXPECT_NEAR(hi.x - lo.x, s.size.x, 0.05f);
        EXPECT_NEAR(hi.y - lo.y, s.size.y, 0.05f);
        EXPECT_NEAR(hi.z - lo.z, s.size.z, 0.05f);
    }
}

TEST(ProceduralMeshes, DrivingSurfacesRunTheirTextureForwardAlongPlusZ) {
    // Arrow and stripe patterns point along v: on every surface a car drives on, v grows with z
    // (on a loop, along the way round), in metres.
    struct Surface {
        const char* name;
        MeshData mesh;
        glm::vec3 up; // faces of the driving surface point this way
    };
    const std::vector<Surface> surfaces = {
        {"box top", Meshes::Box({4, 1, 10}), {0, 1, 0}},
        {"quad", Meshes::Quad({4, 10}), {0, 1, 0}},
        {"pipe", Meshes::Pipe(5, 10, 60), {0, 1, 0}},
    };
    for (const Surface& s : surfaces) {
        SCOPED_TRACE(s.name);
        float lowZ = 1e9f, highZ = -1e9f, vAtLow = 0, vAtHigh = 0;
        for (const Vertex& v : s.mesh.vertices) {
            if (glm::dot(v.normal, s.up) < 0.7f) continue;
            if (v.position.z < lowZ) {
                lowZ = v.position.z;
                vAtLow = v.uv.y;
            }
            if (v.position.z > highZ) {
                highZ = v.position.z;
                vAtHigh = v.uv.y;
            }
        }
        EXPECT_NEAR(vAtHigh - vAtLow, highZ - lowZ, 1e-3);
        EXPECT_GT(highZ - lowZ, 9.9f);
    }
    const MeshData loop = Meshes::Loop(10, 6, 360, 8, 32, 0);
    EXPECT_NEAR(loop.vertices[2].uv.y - loop.vertices[0].uv.y, 2 * 3.14159265f * 10 / 32, 1e-3);
}

TEST(ProceduralMeshes, AppendMovesTintsAndScalesTheCopy) {
    MeshData merged;
    const MeshData box = Meshes::Box({1, 1, 1});
    merged.Append(box, glm::translate(glm::mat4(1), {10, 0, 0}), {1, 0, 0, 1}, {2, 2});
    merged.Append(box, glm::scale(glm::mat4(1), {1, 3, 1}), {0, 1, 0, 1});
    ASSERT_EQ(merged.vertices.size(), 2 * box.vertices.size());
    ASSERT_EQ(merged.indices.size(), 2 * box.indices.size());
    EXPECT_EQ(merged.indices[box.indices.size()], box.indices[0] + box.vertices.size());
    glm::vec3 lo, hi;
    merged.Bounds(lo, hi);
    EXPECT_FLOAT_EQ(hi.x, 10.5f);
    EXPECT_FLOAT_EQ(hi.y, 1.5f);
    EXPECT_EQ(merged.vertices.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(merged.vertices[2].uv.x, box.vertices[2].uv.x * 2);
    // A stretched copy keeps unit normals.
    for (size_t i = box.vertices.size(); i < merged.vertices.size(); ++i)
        EXPECT_NEAR(glm::length(merged.vertices[i].normal), 1, 1e-5);
}

} // namespace
} // namespace vq
