#pragma once

namespace vq {
class ClassDB;
/// The game's own cameras and the scene markers that go with them.
void RegisterCamerasTypes(ClassDB& db);
} // namespace vq
