#pragma once

#include "imaging/TBitmap32.h"

namespace qx {

// Where the page and the mosaic sit in a panel's page preview picture.
struct TPagePreviewLayout {
    TRect Page;   // the paper, scaled into the picture and centred
    TRect Mosaic; // the mosaic, scaled into the page and centred; empty without a main image
};

// The page of pageWidth x pageHeight pixels scaled by the largest factor
// that fits a pictureWidth x pictureHeight picture, and, when a main image
// is loaded, the mosaic scaled the same way into that page. Sizes below one
// pixel count as one.
TPagePreviewLayout LayOutPagePreview(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                                     int mosaicWidth, int mosaicHeight, bool mainImageLoaded);

// How the main image is shown on the page: greyed with weight set 1 when
// Monochrome, cut to the mosaic's aspect when Crop.
struct TPagePreviewPicture {
    const TBitmap32* MainImage = nullptr; // any size; null when none is loaded
    bool Monochrome = false;
    bool Crop = false;
    int MosaicWidth = 1;
    int MosaicHeight = 1;
};

// The preview: grey ground, the white page, and over the mosaic's place a
// red rectangle framed in black with the main image stretched into it.
TBitmap32 DrawPagePreview(int pictureWidth, int pictureHeight, const TPagePreviewLayout& layout,
                          const TPagePreviewPicture& picture);

} // namespace qx
