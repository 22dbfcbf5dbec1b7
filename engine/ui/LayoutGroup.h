#pragma once
// What the layout groups share: padding, spacing and the alignment of the children, and the
// binding of those fields.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace vq {

/// Stacks the children one after another, each at its own size.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0, 0, 0, 0}; // left, right, top, bottom
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
};

/// Binds the fields every layout group has; each group's Bind starts with it.
template <class T> void BindGroup(Binder<T>& b) {
    b.template Field<glm::vec4>("padding", &T::padding);
    b.template Field<float>("spacing", &T::spacing);
    b.template Field<TextAnchor>("childAlignment", &T::childAlignment);
}

} // namespace vq
