#pragma once

namespace vq {
class ClassDB;
void RegisterMenusTypes(ClassDB& db);
} // namespace vq
