#include "game/services/RegisterTypes.h"

#include "game/services/TestPaa.h"

namespace vq {

void RegisterServicesTypes(ClassDB& db) { db.RegisterComponent<TestPaa>("TestPaa"); }

} // namespace vq
