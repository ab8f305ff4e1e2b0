#pragma once

#include "imaging/TBitmap32.h"
#include "layout/EdgeFit.h"
#include "layout/MosaicCellCodec.h"
#include "layout/Pattern.h"
#include "layout/TQXLayer.h"

#include <cstdint>
#include <limits>

namespace qx {

class RenderReporter;

// The most cells one layer may hold: the layer file stores each layer's
// block size (cells x 576 bytes) as a signed 32-bit number.
inline constexpr int kMaxLayerCells = std::numeric_limits<std::int32_t>::max() / static_cast<int>(kMosaicCellBytes);

// Throws QuiltixError when a factor or offset of an enabled layer of the
// pattern times the cell side is not finite or beyond 2^30 pixels.
void CheckPatternReach(const TQXPattern& pattern, int cellWidth, int cellHeight);

// Lays out one layer from a pattern layer record over a mosaicWidth x
// mosaicHeight mosaic with cells of cellWidth x cellHeight pixels: a cell
// wherever a whole step fits, numbered row by row, the whole grid moved by
// `shift` beyond the pattern's own offsets, each measured on
// mainImage (prepared for measuring when the layer gets cells). A disabled
// record only clears Enabled; a step below one pixel gives no cells.
// Throws QuiltixError, before changing the cells, when the layer would hold
// more than kMaxLayerCells.
void BuildLayer(TQXLayer& layer, const TLayerPattern& record, int mosaicWidth, int mosaicHeight, int cellWidth,
                int cellHeight, TBitmap32& mainImage, RenderReporter* progress, TGridShift shift = {});

// BuildLayer without measuring: the cells get their rectangles and fresh
// priorities, their features stay empty. For cells that are read from a
// file next.
void LayOutLayer(TQXLayer& layer, const TLayerPattern& record, int mosaicWidth, int mosaicHeight, int cellWidth,
                 int cellHeight, TGridShift shift = {});

// Measures the cells of a laid-out, enabled layer on the main image as
// BuildLayer does; a disabled layer is left alone.
void MeasureLayer(TQXLayer& layer, TBitmap32& mainImage, RenderReporter* progress);

// No cells.
void ClearLayer(TQXLayer& layer);

// Sets the rectangle of cell `index` (which must exist; std::out_of_range
// otherwise), measures its feature on the main image over a mosaicWidth x
// mosaicHeight mosaic and sets its Priority to 1.
void SetCellRect(TQXLayer& layer, int index, const TRect& rect, TBitmap32& mainImage, int mosaicWidth,
                 int mosaicHeight);

} // namespace qx
