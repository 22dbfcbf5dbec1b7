#pragma once

namespace vq {
class ClassDB;
/// Registers the save record, the content records and the shell's components.
void RegisterCoreTypes(ClassDB& db);
/// Registers everything content may name: the engine's widgets and every game class.
void RegisterGameTypes(ClassDB& db);
} // namespace vq
