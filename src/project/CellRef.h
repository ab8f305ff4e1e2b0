#pragma once

#include "layout/TMosaicCell.h"
#include "project/TqxProject07.h"

namespace qx {

// A cell of the project: layer 1..7 and its position in that layer's Cells.
struct TCellRef {
    int Layer = 1;
    int Index = 0;
    bool operator==(const TCellRef&) const = default;
};

// Layer k's cell i; throws std::out_of_range for a cell that does not exist.
TMosaicCell& CellAt(TqxProject07& project, TCellRef cell);
const TMosaicCell& CellAt(const TqxProject07& project, TCellRef cell);

} // namespace qx
