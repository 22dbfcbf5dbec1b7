/*
 * Exposes the two fit switches by name; no sizing is done here.
 */
#include "engine/ui/ContentSizeFitter.h"

namespace vq {

void ContentSizeFitter::Bind(Binder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    b.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace vq
