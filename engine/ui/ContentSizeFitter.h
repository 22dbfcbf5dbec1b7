#pragma once
// Sizes an interface rectangle to its content.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Sizes its rectangle to what its layout group (or text) needs. Disable it to keep the size.
class ContentSizeFitter final : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = true;
    static void Bind(Binder<ContentSizeFitter>& b);
};

} // namespace vq
