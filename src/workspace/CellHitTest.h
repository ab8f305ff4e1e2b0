#pragma once

#include "project/CellRef.h"
#include "workspace/ViewGeometry.h"

#include <optional>

namespace qx {

class TqxProject07;

// The cell under a mosaic point: layers 1..7 that are enabled and have
// cells, cells with a photo, all four edges included; where cells overlap
// or share an edge the last in layer and index order wins.
std::optional<TCellRef> HitTestCell(const TqxProject07& project, TPoint mosaicPoint);

// The cell without a photo under a point where HitTestCell finds none (a
// cell no photo qualified for), by the same order; the tools do not act on
// it, but Cell Info says it is empty.
std::optional<TCellRef> HitTestEmptyCell(const TqxProject07& project, TPoint mosaicPoint);

// Clears the flag in every cell with a photo of every enabled layer.
void ClearSelected(TqxProject07& project);
void ClearHovered(TqxProject07& project);

// Mouse move: the hover frame moves to the cell under the point, if any.
void HoverAt(TqxProject07& project, TPoint mosaicPoint);

} // namespace qx
