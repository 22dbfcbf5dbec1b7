#pragma once
// A collider made of a fixed triangle mesh.

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassDB.h"

#include <glm/vec3.hpp>

#include <vector>

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace vq {

/// A fixed triangle mesh (track pieces, ramps, loops). Edges shared by two triangles are
/// smoothed so that wheels and bodies sliding across them are not knocked off.
class MeshCollider final : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
    ~MeshCollider() override;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<MeshCollider>& b);

private:
    void FreeMesh();
    std::vector<float> scaledVertices;
    btTriangleIndexVertexArray* meshData = nullptr;
    btTriangleInfoMap* edgeInfo = nullptr;
};

} // namespace vq
