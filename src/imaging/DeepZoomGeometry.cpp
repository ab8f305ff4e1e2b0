#include "imaging/DeepZoomGeometry.h"

#include <algorithm>
#include <cstdint>

namespace qx {

namespace {

// Each level below halves the one above, rounding up, so a level's side is
// the picture's side divided by 2^(levels above it), rounded up.
int Reduced(int side, int steps)
{
    const std::int64_t divisor = std::int64_t{1} << steps;
    return static_cast<int>((side + divisor - 1) / divisor);
}

int Tiles(int side)
{
    return (side + TDeepZoomGeometry::TileSize - 1) / TDeepZoomGeometry::TileSize;
}

} // namespace

int TDeepZoomGeometry::LevelCount() const
{
    int levels = 1;
    for (int side = std::max(Width, Height); side > 1; side = (side + 1) / 2)
        ++levels;
    return levels;
}

int TDeepZoomGeometry::LevelWidth(int level) const
{
    return Reduced(Width, LastLevel() - level);
}

int TDeepZoomGeometry::LevelHeight(int level) const
{
    return Reduced(Height, LastLevel() - level);
}

int TDeepZoomGeometry::TileColumns(int level) const
{
    return Tiles(LevelWidth(level));
}

int TDeepZoomGeometry::TileRows(int level) const
{
    return Tiles(LevelHeight(level));
}

TRect TDeepZoomGeometry::TileRect(int level, int column, int row) const
{
    const auto start = [](int index) { return std::max(0, index * TileSize - Overlap); };
    const auto end = [](int index, int side) { return std::min(side, (index + 1) * TileSize + Overlap); };
    return {start(column), start(row), end(column, LevelWidth(level)), end(row, LevelHeight(level))};
}

} // namespace qx
