#pragma once
// Procedural meshes: the low-poly pieces levels, vehicles and props are built from. Every mesh is
// centred on its own origin (track pieces start at the origin and run along +z) with outward
// normals and texture coordinates in metres, so patterns keep their size whatever the piece's size.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace vq {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color{1, 1, 1, 1};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    /// Appends `other` moved by `transform` (normals follow), tinted by `color`, with its
    /// texture coordinates scaled by `uvScale`.
    void Append(const MeshData& other, const glm::mat4& transform, glm::vec4 color = {1, 1, 1, 1},
                glm::vec2 uvScale = {1, 1});
    /// The smallest box around the vertices.
    void Bounds(glm::vec3& min, glm::vec3& max) const;
};

enum class MeshShape { Box, Wedge, Cylinder, Sphere, Loop, Pipe, Quad, RoundedBox };

namespace Meshes {
/// A box of `size`, centred.
MeshData Box(glm::vec3 size);
/// A ramp: full height at +z, zero at -z, `size` like a box.
MeshData Wedge(glm::vec3 size);
/// An upright cylinder (y axis) with caps.
MeshData Cylinder(float radius, float height, int segments = 16);
MeshData Sphere(float radius, int segments = 16, int rings = 10);
/// A road ribbon `width` wide bending up and over a circle of `radius` through `degrees`, drifting
/// sideways by `sideShift` so a full loop does not meet itself; `thickness` gives it an underside.
MeshData Loop(float radius, float width, float degrees = 360, float sideShift = 0, int segments = 32,
              float thickness = 0.3f);
/// A pipe section `length` long whose inner surface spans `degrees` of a circle of `radius`
/// (180: a half-pipe open at the top; 360: a tube).
MeshData Pipe(float radius, float length, float degrees = 180, int segments = 16);
/// A flat square on the xz plane facing up.
MeshData Quad(glm::vec2 size);
/// A box with its edges and corners cut off by `bevel` (flat-shaded; car bodies and props).
MeshData RoundedBox(glm::vec3 size, float bevel);
/// The shape by kind; `size` is (width, height, depth) for the boxy shapes, (radius, height, _)
/// for the round ones and (radius, width, degrees) / (radius, length, degrees) for track pieces; a
/// rounded box bevels a fifth of its smallest side.
MeshData Make(MeshShape shape, glm::vec3 size, int segments = 16);
} // namespace Meshes

} // namespace vq
