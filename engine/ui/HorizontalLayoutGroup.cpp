/*
 * Binds just the fields every layout group shares; a row has none of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace vq {

void HorizontalLayoutGroup::Bind(Binder<HorizontalLayoutGroup>& b) { BindGroup(b); }

} // namespace vq
