#include "imaging/CellShapes.h"

#include "imaging/Halftone.h"

namespace qx {

TBitmap24 CellShapeOf(const TBitmap32& mask, int width, int height, int borderWidth)
{
    // A border as wide as the picture leaves an empty shape and so no
    // opaque pixel.
    TBitmap24 shape(width - borderWidth, height - borderWidth);
    HalftoneResample(mask, shape);
    return shape;
}

void CutToCellShape(TBitmap32& tile, const TBitmap24& shape, int borderWidth)
{
    tile.DrawMode = TDrawMode::Blend;
    for (int y = 0; y < tile.Height(); ++y) {
        TColor32* row = tile.ScanLine(y);
        for (int x = 0; x < tile.Width(); ++x)
            row[x] &= 0x00FFFFFF;
    }
    const int half = borderWidth / 2;
    for (int y = 0; y < shape.Height(); ++y)
        for (int x = 0; x < shape.Width(); ++x)
            if (BlueOf(shape.Pixel(x, y)) != 0 && tile.Inside(x + half, y + half))
                tile.SetPixel(x + half, y + half, tile.Pixel(x + half, y + half) | 0xFF000000);
}

void TCellShapes::Cut(TBitmap32& tile)
{
    std::shared_ptr<const TBitmap24> shape;
    {
        std::lock_guard lock(mutex_);
        std::shared_ptr<const TBitmap24>& known = shapes_[{tile.Width(), tile.Height()}];
        if (!known)
            known = std::make_shared<const TBitmap24>(CellShapeOf(mask_, tile.Width(), tile.Height(), borderWidth_));
        shape = known;
    }
    CutToCellShape(tile, *shape, borderWidth_);
}

} // namespace qx
