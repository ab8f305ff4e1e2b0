#pragma once

#include "imaging/TBitmap24.h"
#include "imaging/TBitmap32.h"
#include "library/TileFeature.h"

#include <array>
#include <filesystem>
#include <string>

namespace qx {

// What the panels show of one photo: the photo itself fitted to the preview
// rectangle, its size and aspect texts, and the five colour-information
// pictures (the histogram of all three channels, then the feature at levels
// 1, 4, 16 and 64).
struct TPhotoPreview {
    TBitmap32 Photo;
    TTileFeature Feature;
    TBitmap24 Fitted;
    TBitmap24 Histogram;
    std::array<TBitmap32, 4> FeatureLevels;
    // "640x480 pixels".
    std::string SizeText;
    // Width / height with four decimals ("1.3333"); empty without pixels.
    std::string AspectText;
};

// Loads the photo (greyed with weight set 1 when `monochrome`), measures its
// feature and fits it into a fitWidth x fitHeight rectangle, aspect kept. A
// file of no known type gives an empty photo and zero sizes; a damaged one
// throws QuiltixError naming it.
TPhotoPreview MakePhotoPreview(const std::filesystem::path& file, bool monochrome, int fitWidth, int fitHeight);

// The feature levels the colour-information pictures show, in order.
inline constexpr std::array<int, 4> kPreviewFeatureLevels = {1, 4, 16, 64};

} // namespace qx
