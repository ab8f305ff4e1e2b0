#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// How the cell grid meets the mosaic's right and bottom edges, where whole
// cells do not fit.
enum class TEdgeFit {
    Keep,   // the grid starts at the top left corner; the strip stays uncovered
    Centre, // the grid is centred; the uncovered strip is shared by both sides
    Trim,   // the mosaic shrinks to whole cells
};

// "keep", "centre" or "trim": the word projects and the command line use.
std::string_view EdgeFitName(TEdgeFit fit);
// The choice a word names (case-sensitive), or none.
std::optional<TEdgeFit> ParseEdgeFit(std::string_view name);

// Pixels of a mosaic side that whole cells leave uncovered; 0 for a cell
// side below one pixel.
int UncoveredStrip(int mosaicSide, int cellSide);

struct TGridShift {
    int X = 0; // pixels, added to every cell's left edge
    int Y = 0; // pixels, added to every cell's top edge
};

// Where the grid moves for the choice: half the uncovered strip (rounded
// down) when centred, nothing otherwise.
TGridShift GridShiftFor(TEdgeFit fit, int mosaicWidth, int mosaicHeight, int cellWidth, int cellHeight);

} // namespace qx
