#include "imaging/ImageFunctions.h"

#include "imaging/CellShapes.h"

namespace qx {

void ApplyCellMask(const TBitmap32& source, TBitmap32& dest, const TBitmap32& mask, int borderWidth)
{
    // The shape is taken before the destination changes, as the mask may be
    // the destination itself.
    const std::vector<std::uint8_t> shape = CellShapeOf(mask, source.Width(), source.Height(), borderWidth);
    if (&source != &dest)
        dest.Assign(source);
    CutToCellShape(dest, shape);
}

} // namespace qx
