/*
 * Binds the fields shared by all layout groups first, then the grid's cell size, cell spacing and
 * columns.
 */
#include "engine/ui/GridLayoutGroup.h"

namespace vq {

void GridLayoutGroup::Bind(Binder<GridLayoutGroup>& b) {
    BindGroup(b);
    b.Field("cellSize", &GridLayoutGroup::cellSize);
    b.Field("cellSpacing", &GridLayoutGroup::cellSpacing);
    b.Field("columns", &GridLayoutGroup::columns);
}

} // namespace vq
