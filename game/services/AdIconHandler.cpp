#include "game/services/AdIconHandler.h"

namespace vq {

void AdIconHandler::Bind(Binder<AdIconHandler>& b) {
    b.Field("GameLinks", &AdIconHandler::GameLinks);
    b.Field("GameIcon", &AdIconHandler::GameIcon);
}

} // namespace vq
