#pragma once

#include "imaging/TBitmap32.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qx {

// Which pixels of a width x height tile ApplyCellMask leaves opaque (1) and
// which it clears (0), row by row: those under the mask, shrunk to the
// tile's size less the border and inset by half the border, where its blue
// is not 0.
std::vector<std::uint8_t> CellShapeOf(const TBitmap32& mask, int width, int height, int borderWidth);
// ApplyCellMask with the shape already made for the tile's size.
void CutToCellShape(TBitmap32& tile, const std::vector<std::uint8_t>& shape);

// Shrinking the mask costs more than the rest of a tile's cut, and a
// layer's tiles come in few sizes, so the shapes of one mask and border
// are made once per tile size. Safe to use from several threads.
class TCellShapes {
public:
    // Keeps a reference to the mask, which must outlive this.
    TCellShapes(const TBitmap32& mask, int borderWidth) : mask_(mask), borderWidth_(borderWidth) {}

    // ApplyCellMask(tile, tile, mask, borderWidth).
    void Cut(TBitmap32& tile);

private:
    const TBitmap32& mask_;
    int borderWidth_;
    std::mutex mutex_;
    std::map<std::pair<int, int>, std::shared_ptr<const std::vector<std::uint8_t>>> shapes_;
};

} // namespace qx
