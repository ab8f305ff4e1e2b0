#pragma once

#include "imaging/TBitmap32.h"
#include "layout/MaskLibrary.h"
#include "project/TqxProject07.h"

namespace qx {

class RenderReporter;

// The pattern the project names (MaskIndex, PatternIndex), read afresh from
// the mask library.
TQXPattern ProjectPattern(const TqxProject07& project, const MaskLibrary& masks);

// EnlargeMainImage for the project's CurrentPattern, mosaic size and cell
// size.
void EnlargeMainImage(const TqxProject07& project, TBitmap32& mainImage);

// Enlarges the main image if the pattern needs it, empties layers 1..6 and
// lays them out again from the project's CurrentPattern, mosaic size, cell
// size and edge choice, measuring every cell on the main image. Layer 7 is left alone.
// `progress` (may be null) gets each layer's percent of cells measured.
// Throws QuiltixError when a layer would hold more than kMaxLayerCells, and,
// before changing anything, when a factor or offset of an enabled layer
// times the cell side is not finite or beyond 2^30 pixels.
void BuildLayers(TqxProject07& project, TBitmap32& mainImage, RenderReporter* progress = nullptr);

// BuildLayers without enlarging and measuring: the cells of layers 1..6 get
// their rectangles only, for cells that are read from a file next. Throws
// as BuildLayers does.
void LayOutLayers(TqxProject07& project);

} // namespace qx
