#pragma once
// Collision shapes on scene objects. A solid collider under a Rigidbody (on its object or below
// it) becomes part of that body; any other collider is a fixed shape that follows its transform.
// A trigger collider reports overlaps (OnTriggerEnter / Stay / Exit) and never pushes anything.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace vq {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // shape offset in the object's frame, metres

    /// The body this collider belongs to (nearest Rigidbody on this object or above), if any.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider() override;

    /// Rebuilds the shape after its size fields changed at run time.
    void Refresh();

    // Used by the physics world.
    /// A new shape in the object's frame, scaled by `scale` (the object's world scale).
    virtual btCollisionShape* CreateShape(const glm::vec3& scale) = 0;
    struct Native;
    Native* native = nullptr;
    uint64_t sequence = 0; // registration order, for fixed event and query order

protected:
    std::shared_ptr<PhysicsWorld> physics;
};

/// A box of `size` (full extents, metres) around `center`.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<BoxCollider>& b);
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<SphereCollider>& b);
};

/// A capsule along the axis `direction` (0 = X, 1 = Y, 2 = Z); `height` includes the end caps.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    static void Bind(Binder<CapsuleCollider>& b);
};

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
