#pragma once

#include "imaging/TBitmap32.h"

namespace qx {

// The levels and tiles of a Deep Zoom pyramid over a picture of Width x
// Height pixels: level 0 is 1 x 1, each level above doubles the one below
// (rounded up), the last level is the picture itself. Tiles are TileSize
// square plus Overlap pixels shared with each neighbour.
struct TDeepZoomGeometry {
    static constexpr int TileSize = 254;
    static constexpr int Overlap = 1;

    int Width = 0;
    int Height = 0;

    int LevelCount() const;
    int LastLevel() const { return LevelCount() - 1; }
    // The picture's size at `level` (0..LastLevel()).
    int LevelWidth(int level) const;
    int LevelHeight(int level) const;
    int TileColumns(int level) const;
    int TileRows(int level) const;
    // Tile (column, row) of `level` in that level's pixels, overlap included.
    TRect TileRect(int level, int column, int row) const;
};

} // namespace qx
