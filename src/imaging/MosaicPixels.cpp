/*
 * Copies pixel blocks between bitmaps and hands a pixel source out row by row, through one cached
 * band of rows unless the source lies whole in memory.
 */
#include "imaging/MosaicPixels.h"

#include <algorithm>

namespace qx {

void CopyBlock(const TBitmap32& from, int sx, int sy, TBitmap32& to, int dx, int dy, int w, int h)
{
    for (int row = 0; row < h; ++row) {
        const TColor32* source = from.ScanLine(sy + row) + sx;
        std::copy(source, source + w, to.ScanLine(dy + row) + dx);
    }
}

TBitmap32 CopiedRect(const TBitmap32& bitmap, const TRect& rect)
{
    TBitmap32 part(rect.Width(), rect.Height());
    CopyBlock(bitmap, rect.Left, rect.Top, part, 0, 0, rect.Width(), rect.Height());
    return part;
}

const TColor32* TSourceRows::Row(int y)
{
    if (const TBitmap32* whole = source_.Whole())
        return whole->ScanLine(y);
    if (bandTop_ < 0 || y < bandTop_ || y >= bandTop_ + band_.Height()) {
        // Bands start at multiples of kBandRows: row 130 loads rows 128 to 191, fewer at the
        // bottom edge.
        bandTop_ = y - y % kBandRows;
        source_.CopyRect({0, bandTop_, Width(), std::min(bandTop_ + kBandRows, Height())}, band_);
    }
    return band_.ScanLine(y - bandTop_);
}

} // namespace qx
