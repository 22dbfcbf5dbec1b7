/*
 * Builds meshes from a few measurements and joins them into larger ones. Flat-sided shapes are put
 * together from quads, triangles and polygons that own their vertices, so each face keeps a single
 * normal and hard edges; curved shapes write rows of vertices with smooth normals and then index
 * the cells between them. Triangles are wound counter-clockwise seen from the side their normal
 * points to, and a new shape has to keep to that. Make picks the builder and maps the three size
 * numbers to its parameters.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

// Indices of the other mesh count from its own first vertex, so they are shifted by the number of
// vertices already here. That number has to be taken before any vertex is added.
void MeshData::Append(const MeshData& other, const glm::mat4& transform, glm::vec4 color, glm::vec2 uvScale) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. Doubling x turns the
    // direction (1, 1, 0) into (0.5, 1, 0), which is then brought back to length 1. The transform
    // must be invertible.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex w = v;
        w.position = glm::vec3(transform * glm::vec4(v.position, 1));
        w.normal = glm::normalize(normalMatrix * v.normal);
        w.uv = v.uv * uvScale;
        w.color = v.color * color;
        vertices.push_back(w);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void MeshData::Bounds(glm::vec3& min, glm::vec3& max) const {
    // The box starts inside out, so the first vertex replaces both ends. Without vertices it would
    // stay that way, hence the reset to zero at the end.
    min = glm::vec3(std::numeric_limits<float>::max());
    max = -min;
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    if (vertices.empty()) min = max = glm::vec3(0);
}

namespace {

// The normal comes from the edges a-b and a-d, so the four points must lie in one plane. Texture u
// runs from a to b and v from a to d, which lets the caller turn a pattern by choosing the first
// corner.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvSize) {
    // a-b-c-d counter-clockwise seen from the front.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {uvSize.x, 0}});
    m.vertices.push_back({c, n, {uvSize.x, uvSize.y}});
    m.vertices.push_back({d, n, {0, uvSize.y}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Texture coordinates are taken straight from z and y, so they are in metres only for a triangle
// of constant x, such as the side of a wedge.
void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {a.z, a.y}});
    m.vertices.push_back({b, n, {b.z, b.y}});
    m.vertices.push_back({c, n, {c.z, c.y}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A flat convex polygon of a solid around the origin: its points in any order, wound so that its
// face points away from the origin, texture coordinates in metres on its plane.
void AddPolygon(MeshData& m, std::vector<glm::vec3> points) {
    // Needs at least three points, the first three not on one line. The average c serves both as
    // the middle to sort around and as the outward direction, which works because the solid
    // surrounds the origin.
    glm::vec3 c(0);
    for (const glm::vec3& p : points) c += p;
    c /= static_cast<float>(points.size());
    glm::vec3 n = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
    if (glm::dot(n, c) < 0) n = -n;
    const glm::vec3 e1 = glm::normalize(points[0] - c);
    // e1 and e2 span the polygon's plane, with e2 a quarter turn counter-clockwise from e1 seen
    // from the front. Sorting by the angle around c therefore gives the outline in the winding
    // that the fan below needs.
    const glm::vec3 e2 = glm::cross(n, e1);
    std::sort(points.begin(), points.end(), [&](glm::vec3 a, glm::vec3 b) {
        return std::atan2(glm::dot(a - c, e2), glm::dot(a - c, e1)) <
               std::atan2(glm::dot(b - c, e2), glm::dot(b - c, e1));
    });
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const glm::vec3& p : points) m.vertices.push_back({p, n, {glm::dot(p, e1), glm::dot(p, e2)}});
    // A fan from the first point: n points give n - 2 triangles, which covers the polygon only
    // because it is convex.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

} // namespace

// Made of 26 polygons: 6 faces, 12 strips along the edges and 8 corner triangles. Corner points
// are computed afresh for each, and AddPolygon orders them, so the loops may push them in any
// order.
MeshData Meshes::RoundedBox(glm::vec3 s, float bevel) {
    const glm::vec3 h = s * 0.5f;
    // Staying below half the smallest side keeps some of each flat face; at exactly half, the
    // points of a face would meet and leave no area to take a normal from.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    if (b <= 0) return Box(s);
    MeshData m;
    // The three points at each corner, one on each of the corner's faces.
    auto on = [&](int axis, glm::vec3 sign) {
        // Pulls the corner in by the bevel on all axes, then puts the chosen axis back on the
        // surface. For a side of 2 and a bevel of 0.2, the +x point at the corner (1, 1, 1) is (1,
        // 0.8, 0.8).
        glm::vec3 p = (h - glm::vec3(b)) * sign;
        p[axis] = h[axis] * sign[axis];
        return p;
    };
    const float pm[2] = {-1, 1};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : pm) {
            std::vector<glm::vec3> face;
            for (float u : pm)
                for (float v : pm) {
                    glm::vec3 sign(0);
                    sign[axis] = side;
                    sign[(axis + 1) % 3] = u;
                    sign[(axis + 2) % 3] = v;
                    face.push_back(on(axis, sign));
                }
            AddPolygon(m, face);
        }
    // The cut edges: along each axis, between the two faces that meet there.
    for (int along = 0; along < 3; ++along) {
        // The remainder by 3 picks the other two axes: for along = 2 they are 0 and 1.
        const int a = (along + 1) % 3, c = (along + 2) % 3;
        for (float sa : pm)
            for (float sc : pm) {
                std::vector<glm::vec3> face;
                for (float t : pm) {
                    glm::vec3 sign(0);
                    sign[along] = t;
                    sign[a] = sa;
                    sign[c] = sc;
                    face.push_back(on(a, sign));
                    face.push_back(on(c, sign));
                }
                AddPolygon(m, face);
            }
    }
    // The cut corners.
    for (float x : pm)
        for (float y : pm)
            for (float z : pm) AddPolygon(m, {on(0, {x, y, z}), on(1, {x, y, z}), on(2, {x, y, z})});
    return m;
}

MeshData Meshes::Box(glm::vec3 s) {
    MeshData m;
    const glm::vec3 h = s * 0.5f;
    // +x, -x, +y, -y, +z, -z
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {s.z, s.y});
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {s.z, s.y});
    // The top's v runs along +z, the way a track piece points.
    AddQuad(m, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {s.x, s.z});
    AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {s.x, s.z});
    AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {s.x, s.y});
    AddQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {s.x, s.y});
    return m;
}

MeshData Meshes::Wedge(glm::vec3 s) {
    MeshData m;
    const glm::vec3 h = s * 0.5f;
    // The length of the slope itself, not its footprint, so the pattern is not stretched: a height
    // of 3 over a depth of 4 gives 5.
    const float slope = std::sqrt(s.y * s.y + s.z * s.z);
    // Sloped top from the low edge at -z up to the high edge at +z.
    AddQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {s.x, slope});
    AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {s.x, s.y});
    AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {s.x, s.z});
    AddTriangle(m, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});
    AddTriangle(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, -h.z});
    return m;
}

MeshData Meshes::Cylinder(float r, float height, int segments) {
    MeshData m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const float tau = glm::two_pi<float>();
    const uint32_t sideBase = 0;
    // One column more than there are segments: the last repeats the first one's position but
    // carries u at the full circumference. Sharing the first column would run the whole pattern
    // backwards across the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = tau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n{std::cos(a), 0, std::sin(a)};
        const float u = r * a;
        m.vertices.push_back({n * r + glm::vec3(0, -h, 0), n, {u, 0}});
        m.vertices.push_back({n * r + glm::vec3(0, h, 0), n, {u, height}});
    }
    for (int i = 0; i < segments; ++i) {
        // Column i holds its bottom vertex at 2i and its top vertex at 2i + 1, so a + 2 and a + 3
        // belong to the next column.
        const uint32_t a = sideBase + static_cast<uint32_t>(2 * i);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const glm::vec3 n{0, cap ? 1.0f : -1.0f, 0};
        // Caps get vertices of their own because their normals point along y, while the side's
        // point outwards. The rim starts right after the centre, at centre + 1.
        const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, {0, 0}});
        for (int i = 0; i <= segments; ++i) {
            const float a = tau * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 p{std::cos(a) * r, y, std::sin(a) * r};
            m.vertices.push_back({p, n, {p.x, p.z}});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // The two caps face opposite ways, so their triangles are wound in opposite order.
            if (cap) m.indices.insert(m.indices.end(), {centre, centre + i + 2, centre + i + 1});
            else m.indices.insert(m.indices.end(), {centre, centre + i + 1, centre + i + 2});
        }
    }
    return m;
}

MeshData Meshes::Sphere(float r, int segments, int rings) {
    MeshData m;
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int y = 0; y <= rings; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(rings);
        // phi runs from the top pole to the bottom one, theta around the y axis. The unit vector
        // built from them is both the normal and, times r, the position.
        const float phi = glm::pi<float>() * v;
        for (int x = 0; x <= segments; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(segments);
            const float theta = glm::two_pi<float>() * u;
            const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            // u uses the equator's length in each row, so a pattern is true to size there and
            // narrows towards the poles.
            m.vertices.push_back({n * r, n, {u * glm::two_pi<float>() * r, v * glm::pi<float>() * r}});
        }
    }
    // A row has segments + 1 vertices because the seam column is doubled, as on the cylinder; a +
    // row is the vertex below a. The default 16 by 10 gives 187 vertices.
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t y = 0; y < static_cast<uint32_t>(rings); ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
            const uint32_t a = y * row + x;
            m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    return m;
}

MeshData Meshes::Loop(float radius, float width, float degrees, float sideShift, int segments, float thickness) {
    MeshData m;
    segments = std::max(2, segments);
    const float span = glm::radians(degrees);
    const float hw = width * 0.5f;
    // The centre line starts at the origin heading +z, curving up: circle centre at (0, radius, 0).
    auto centre = [&](float t) {
        const float a = span * t;
        // After a quarter turn the line is at height radius and z = radius; after 360 degrees it
        // is back at the start, moved sideways by sideShift.
        return glm::vec3(sideShift * t, radius - radius * std::cos(a), radius * std::sin(a));
    };
    auto up = [&](float t) {
        const float a = span * t;
        return glm::vec3(0, std::cos(a), -std::sin(a)); // towards the circle's centre
    };
    const float arcLength = radius * span;
    // Layer 0 is the road surface facing the circle's centre. Layer 1 is the underside, moved
    // outwards by the thickness, with normals and winding reversed.
    for (int layer = 0; layer < 2; ++layer) {
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        const float offset = layer ? -thickness : 0.0f;
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 c = centre(t);
            const glm::vec3 n = up(t) * (layer ? -1.0f : 1.0f);
            const glm::vec3 p = c + up(t) * offset;
            m.vertices.push_back({p + glm::vec3(-hw, 0, 0), n, {0, arcLength * t}});
            m.vertices.push_back({p + glm::vec3(hw, 0, 0), n, {width, arcLength * t}});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = base + 2 * i;
            if (layer) m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            else m.indices.insert(m.indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
        }
    }
    return m;
}

MeshData Meshes::Pipe(float radius, float length, float degrees, int segments) {
    MeshData m;
    segments = std::max(2, segments);
    const float span = glm::radians(degrees);
    // Centred on the bottom of the circle, which touches the origin.
    const float start = -glm::half_pi<float>() - span * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        const float a = start + span * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 outward{std::cos(a), std::sin(a), 0};
        const glm::vec3 p = outward * radius + glm::vec3(0, radius, 0);
        const float u = radius * (a - start);
        // Normals point to the axis, as only the inner surface is built. Moving the circle up by
        // radius puts its lowest point on y = 0.
        m.vertices.push_back({p, -outward, {u, 0}});
        m.vertices.push_back({p + glm::vec3(0, 0, length), -outward, {u, length}});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t a = 2 * i;
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return m;
}

MeshData Meshes::Quad(glm::vec2 s) {
    MeshData m;
    const glm::vec2 h = s * 0.5f;
    AddQuad(m, {h.x, 0, -h.y}, {-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, s);
    return m;
}

MeshData Meshes::Make(MeshShape shape, glm::vec3 size, int segments) {
    switch (shape) {
    case MeshShape::Box: return Box(size);
    case MeshShape::Wedge: return Wedge(size);
    case MeshShape::Cylinder: return Cylinder(size.x, size.y, segments);
    // Rings follow from the segments by whole-number division: 16 gives 10, and 5 would give 3,
    // which is raised to 4.
    case MeshShape::Sphere: return Sphere(size.x, segments, std::max(4, segments * 2 / 3));
    // A depth of 0 or less asks for the full circle. The drift of 1.2 widths brings a road 4 wide
    // out 4.8 to the side, leaving a gap of 0.8.
    case MeshShape::Loop: return Loop(size.x, size.y, size.z > 0 ? size.z : 360, size.y * 1.2f, std::max(segments, 24));
    case MeshShape::Pipe: return Pipe(size.x, size.y, size.z > 0 ? size.z : 180, segments);
    case MeshShape::Quad: return Quad({size.x, size.z});
    case MeshShape::RoundedBox: return RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.2f);
    }
    // Reached only by a value outside the enum.
    return Box(size);
}

} // namespace vq
