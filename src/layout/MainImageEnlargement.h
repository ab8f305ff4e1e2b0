#pragma once

#include "imaging/TBitmap32.h"
#include "layout/Pattern.h"

namespace qx {

// Scales the main image up, keeping its aspect ratio, when it has fewer
// pixels than 64 for every cell the pattern gives over a mosaicWidth x
// mosaicHeight mosaic with cellWidth x cellHeight cells: each side grows by
// the factor (64 x cells) / pixels. Does nothing for an empty main image or
// a pattern without cells. Sizes beyond what a picture may have (the
// picture limits of PictureLimits.h) are reduced to the largest that fits.
void EnlargeMainImage(TBitmap32& mainImage, const TQXPattern& pattern, int mosaicWidth, int mosaicHeight, int cellWidth,
                      int cellHeight);

} // namespace qx
