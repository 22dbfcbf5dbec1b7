#pragma once

namespace vq {
class ClassDB;
/// The rigid body and the colliders.
void RegisterPhysicsTypes(ClassDB& db);
} // namespace vq
