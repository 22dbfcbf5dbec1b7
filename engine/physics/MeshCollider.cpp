/*
 * Turns vertex and index lists into a Bullet triangle mesh with edge information. The shape reads
 * buffers owned by this collider, so they must outlive it and stay unchanged while it is in use.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

namespace vq {

// The shape has to leave the physics world before its mesh data is freed; the base destructor
// would run too late for that.
MeshCollider::~MeshCollider() {
    if (physics) physics->RemoveCollider(*this);
    FreeMesh();
}

void MeshCollider::FreeMesh() {
    delete edgeInfo;
    edgeInfo = nullptr;
    delete meshData;
    meshData = nullptr;
}

btCollisionShape* MeshCollider::CreateShape(const glm::vec3& scale) {
    FreeMesh();
    // Leftover indices are ignored: 7 indices make 2 triangles.
    const size_t tris = triangles.size() / 3;
    bool valid = tris > 0;
    for (size_t i = 0; i < tris * 3 && valid; ++i)
        valid = triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size();
    if (!valid) return new btEmptyShape(); // nothing to collide with, rather than a bad mesh
    scaledVertices.clear();
    for (const glm::vec3& v : vertices) {
        // Scale is baked into the copied vertices, so the shape itself needs none.
        const glm::vec3 p = v * scale;
        scaledVertices.insert(scaledVertices.end(), {p.x, p.y, p.z});
    }
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(tris);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(scaledVertices.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    meshData = new btTriangleIndexVertexArray();
    meshData->addIndexedMesh(mesh, PHY_INTEGER);
    auto* shape = new btBvhTriangleMeshShape(meshData, true);
    edgeInfo = new btTriangleInfoMap();
    // Records how neighbouring triangles meet, which Bullet's contact adjustment uses to avoid
    // bumps at shared edges.
    btGenerateInternalEdgeInfo(shape, edgeInfo);
    return shape;
}

void MeshCollider::Bind(Binder<MeshCollider>& b) {
    BindColliderFields(b);
    b.Field("vertices", &MeshCollider::vertices);
    b.Field("triangles", &MeshCollider::triangles).AtLeast(0);
}

} // namespace vq
