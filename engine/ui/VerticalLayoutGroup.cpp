/*
 * Exposes the fields shared by layout groups through BindGroup, adding none.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace vq {

void VerticalLayoutGroup::Bind(Binder<VerticalLayoutGroup>& b) { BindGroup(b); }

} // namespace vq
