#pragma once

namespace vq {
class ClassDB;
/// The cameras, mesh renderers, lights, render settings and particle systems.
void RegisterRenderTypes(ClassDB& db);
} // namespace vq
