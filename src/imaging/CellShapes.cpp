/*
 * Works out which pixels of a tile a cell mask keeps opaque and sets the tile's alpha from that.
 * CellShapeOf resamples the mask to the tile size less the border and offsets it by half the
 * border into a flag array. CutToCellShape turns each flag into full or zero alpha, and
 * TCellShapes caches one array per tile size behind a mutex.
 */
#include "imaging/CellShapes.h"

#include "imaging/Halftone.h"
#include "imaging/TBitmap24.h"

#include <algorithm>

namespace qx {

std::vector<std::uint8_t> CellShapeOf(const TBitmap32& mask, int width, int height, int borderWidth)
{
    // Flags start at 0, so pixels outside the shrunk mask are cut; negative sizes give an empty
    // array.
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), 0);
    // A border as wide as the picture leaves an empty shape and so no
    // opaque pixel.
    TBitmap24 shape(width - borderWidth, height - borderWidth);
    HalftoneResample(mask, shape);
    // For example, a 4-pixel border on a 100 x 80 tile gives a 96 x 76 shape placed from (2, 2).
    const int half = borderWidth / 2;
    for (int y = 0; y < shape.Height(); ++y)
        for (int x = 0; x < shape.Width(); ++x) {
            const int tx = x + half;
            const int ty = y + half;
            if (BlueOf(shape.Pixel(x, y)) != 0 && tx >= 0 && tx < width && ty >= 0 && ty < height)
                opaque[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)] = 1;
        }
    return opaque;
}

void CutToCellShape(TBitmap32& tile, const std::vector<std::uint8_t>& shape)
{
    tile.DrawMode = TDrawMode::Blend;
    const std::uint8_t* opaque = shape.data();
    for (int y = 0; y < tile.Height(); ++y) {
        TColor32* row = tile.ScanLine(y);
        for (int x = 0; x < tile.Width(); ++x, ++opaque)
            row[x] = (row[x] & 0x00FFFFFF) | (*opaque != 0 ? 0xFF000000u : 0u);
    }
}

void TCellShapes::Cut(TBitmap32& tile)
{
    std::shared_ptr<const std::vector<std::uint8_t>> shape;
    {
        std::lock_guard lock(mutex_);
        auto& known = shapes_[{tile.Width(), tile.Height()}];
        // The first tile of a size builds its shape while holding the lock, so each size is built
        // once. Later tiles share it through the shared_ptr, which stays valid after the lock is
        // released.
        if (!known)
            known = std::make_shared<const std::vector<std::uint8_t>>(
                CellShapeOf(mask_, tile.Width(), tile.Height(), borderWidth_));
        shape = known;
    }
    CutToCellShape(tile, *shape);
}

} // namespace qx
