#pragma once
// A layout group that stacks its children in a row.

#include "engine/reflect/ClassDB.h"
#include "engine/ui/LayoutGroup.h"

namespace vq {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static void Bind(Binder<HorizontalLayoutGroup>& b);
};

} // namespace vq
