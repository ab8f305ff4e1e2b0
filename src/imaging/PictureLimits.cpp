/*
 * Checks a picture size against the side and pixel-count limits and words the limit that a size
 * breaks.
 */
#include "imaging/PictureLimits.h"

namespace qx {

bool WithinPictureLimits(long long width, long long height)
{
    // Short-circuiting leaves the product only for sides of at most kMaxImageSide, so it cannot
    // overflow.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <= kMaxImagePixels;
}

std::string PictureLimitBroken(long long width, long long height)
{
    if (width > kMaxImageSide || height > kMaxImageSide)
        return "more than the limit of " + std::to_string(kMaxImageSide) + " pixels a side";
    // Sizes of zero or below break neither limit here and give empty text.
    if (width > 0 && height > 0 &&
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) > kMaxImagePixels)
        return "more than the limit of " + std::to_string(kMaxImageMegapixels) + " megapixels";
    return {};
}

std::string PictureLimitsText()
{
    return std::to_string(kMaxImageSide) + " pixels a side and " + std::to_string(kMaxImageMegapixels) +
           " megapixels";
}

} // namespace qx
