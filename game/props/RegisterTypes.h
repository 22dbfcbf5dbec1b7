#pragma once

namespace vq {
class ClassDB;
void RegisterPropsTypes(ClassDB& db);
} // namespace vq
