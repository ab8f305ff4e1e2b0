/*
 * Copies bitmaps into QImages that own their pixels. Each row is copied separately because QImage
 * aligns its scan lines to 32 bits.
 */
#include "workspace/ui/BitmapImage.h"

#include <cstring>

namespace qx::ui {

QImage ToQImage(const TBitmap32& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    // A 32-bit bitmap row is four bytes per pixel, the layout Format_RGB32 reads.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), static_cast<std::size_t>(bitmap.Width()) * 4);
    return image;
}

QImage ToQImage(const TBitmap24& bitmap)
{
    // TBitmap24 rows are blue, green, red bytes.
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_BGR888);
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), bitmap.RowBytes());
    return image;
}

} // namespace qx::ui
