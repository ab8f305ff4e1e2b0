#pragma once

#include "matching/TileAssignment.h"

#include <optional>

namespace qx {

class TqxProject07;

// The keyboard's cell cursor is the selection frame. It walks the cells the
// tools can act on: cells with a photo in the enabled layers 1..7.

// The selected cell, the last in layer and index order when several are.
std::optional<TCellRef> SelectedCell(const TqxProject07& project);

// Where an arrow key takes the cursor. (dx, dy) is one of (-1, 0), (1, 0),
// (0, -1), (0, 1). From a cell: among the cells whose centre lies that way
// from the cell's centre, within the quarter around the arrow (at most as
// far sideways as along it) or, when that holds none, anywhere beyond the
// centre, the nearest, counting a step sideways twice as far as a step
// along the arrow so the cursor keeps to its row or column; the first in
// layer and index order wins a tie. Nothing when no cell lies that way. From no cell: the first cell, whatever the
// direction. Nothing when the project has no such cell.
std::optional<TCellRef> NextCellInDirection(const TqxProject07& project, std::optional<TCellRef> from, int dx,
                                            int dy);

// Clears the selection and selects `cell`.
void MoveSelectionTo(TqxProject07& project, TCellRef cell);

} // namespace qx
