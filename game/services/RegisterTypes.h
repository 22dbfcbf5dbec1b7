#pragma once

namespace vq {
class ClassDB;
void RegisterServicesTypes(ClassDB& db);
} // namespace vq
