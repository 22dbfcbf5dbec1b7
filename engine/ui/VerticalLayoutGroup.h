#pragma once
// A layout group that stacks its children in a column.

#include "engine/reflect/ClassDB.h"
#include "engine/ui/LayoutGroup.h"

namespace vq {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    static void Bind(Binder<VerticalLayoutGroup>& b);
};

} // namespace vq
