#pragma once
// A layout group that places its children in a grid of equal cells.

#include "engine/reflect/ClassDB.h"
#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace vq {

/// Places the children in a grid of equal cells, left to right then top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 cellSpacing{0, 0};
    int columns = 0; // 0: as many as fit the width
    static void Bind(Binder<GridLayoutGroup>& b);
};

} // namespace vq
