#pragma once
namespace vq {
class ClassDB;
/// The level-play components.
void RegisterLevelplayTypes(ClassDB& db);
} // namespace vq
