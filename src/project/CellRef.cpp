/*
 * Resolves a TCellRef: the 1-based Layer picks Layers[Layer - 1], Index picks the cell, and at()
 * throws on either out of range.
 */
#include "project/CellRef.h"

#include <cstddef>

namespace qx {

TMosaicCell& CellAt(TqxProject07& project, TCellRef cell)
{
    return project.Layers.at(static_cast<std::size_t>(cell.Layer - 1)).Cells.at(static_cast<std::size_t>(cell.Index));
}

const TMosaicCell& CellAt(const TqxProject07& project, TCellRef cell)
{
    return project.Layers.at(static_cast<std::size_t>(cell.Layer - 1)).Cells.at(static_cast<std::size_t>(cell.Index));
}

} // namespace qx
