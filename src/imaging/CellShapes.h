#pragma once

#include "imaging/TBitmap24.h"
#include "imaging/TBitmap32.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace qx {

// The shape ApplyCellMask cuts from a tile: the mask shrunk to the tile's
// size less the border.
TBitmap24 CellShapeOf(const TBitmap32& mask, int width, int height, int borderWidth);
// ApplyCellMask with the shape already made for the tile's size.
void CutToCellShape(TBitmap32& tile, const TBitmap24& shape, int borderWidth);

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
    std::map<std::pair<int, int>, std::shared_ptr<const TBitmap24>> shapes_;
};

} // namespace qx
