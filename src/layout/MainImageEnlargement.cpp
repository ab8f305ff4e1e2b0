/*
 * Enlarges the main image until it has at least 64 pixels for each cell the pattern lays out. The
 * factor is capped by the system's picture limits, and the image is replaced only when one of its
 * sides actually grows.
 */
#include "layout/MainImageEnlargement.h"

#include "imaging/PictureLimits.h"
#include "imaging/ImageFunctions.h"
#include "layout/CountPatternCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qx {

namespace {

constexpr std::int64_t kPixelsPerCell = 64;

// The enlargement factor, lowered where the enlarged picture would pass the
// limits every picture of the system keeps to.
double LimitedFactor(double factor, int width, int height)
{
    // The pixel count is taken as a double so that the product cannot overflow int.
    const double pixels = static_cast<double>(width) * height;
    return std::min({factor, static_cast<double>(kMaxImageSide) / width, static_cast<double>(kMaxImageSide) / height,
                     std::sqrt(static_cast<double>(kMaxImagePixels) / pixels)});
}

} // namespace

void EnlargeMainImage(TBitmap32& image, const TQXPattern& pattern, int mosaicWidth, int mosaicHeight, int cellWidth,
                      int cellHeight)
{
    const std::int64_t cells = CountPatternCells(pattern, mosaicWidth, mosaicHeight, cellWidth, cellHeight);
    const std::int64_t need = cells * kPixelsPerCell;
    const std::int64_t pixels = static_cast<std::int64_t>(image.Width()) * image.Height();
    // A pattern without cells, an empty image, or an image that already has enough pixels is left
    // untouched.
    if (cells <= 0 || pixels == 0 || pixels >= need)
        return;
    // For example, 1000 cells need 64000 pixels; a 200 x 100 image has 20000, so each side is
    // scaled by 3.2, giving 640 x 320.
    const double factor =
        LimitedFactor(static_cast<double>(need) / static_cast<double>(pixels), image.Width(), image.Height());
    const int newWidth = static_cast<int>(image.Width() * factor);
    const int newHeight = static_cast<int>(image.Height() * factor);
    // Truncation, or limits that lower the factor to 1 or below, can leave both sides unchanged,
    // and then the image is kept as it was.
    if (newWidth <= image.Width() && newHeight <= image.Height())
        return;
    TBitmap32 enlarged(newWidth, newHeight);
    StretchBitmap32(image, enlarged, newWidth, newHeight);
    image.Assign(std::move(enlarged));
}

} // namespace qx
