/*
 * Makes the physics components known to the ClassDB passed in, each under a string equal to its
 * class name; a type left out of this list is not registered here.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ClassDB.h"

namespace vq {

void RegisterPhysicsTypes(ClassDB& db) {
    db.RegisterComponent<Rigidbody>("Rigidbody");
    db.RegisterComponent<BoxCollider>("BoxCollider");
    db.RegisterComponent<SphereCollider>("SphereCollider");
    db.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    db.RegisterComponent<MeshCollider>("MeshCollider");
}

} // namespace vq
