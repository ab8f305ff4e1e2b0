/*
 * Builds everything the photo panels show from one file. The photo is loaded and, for monochrome,
 * greyed first, because the feature, the fitted copy, the histogram and the feature pictures are
 * all taken from that same bitmap, and the size and aspect texts come from its final sides.
 */
#include "workspace/PhotoPreview.h"

#include "imaging/ImageFunctions.h"
#include "library/TileFeature.h"

#include <charconv>

namespace qx {

namespace {

std::string AspectText(int width, int height)
{
    // A photo without pixels gives an empty aspect text, and this also keeps the division below
    // from dividing by zero.
    if (width <= 0 || height <= 0)
        return {};
    // to_chars, not printf: the text must not follow the desktop's locale.
    char text[32];
    // A 640 x 480 photo gives 640 / 480 = 1.33333..., written as "1.3333".
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(width) / height,
                                   std::chars_format::fixed, 4);
    return std::string(text, end.ptr);
}

} // namespace

TPhotoPreview MakePhotoPreview(const std::filesystem::path& file, bool monochrome, int fitWidth, int fitHeight)
{
    TPhotoPreview preview;
    LoadImageFile(preview.Photo, file);
    // Greying is done in place before the feature is measured, so the feature describes the grey
    // photo.
    if (monochrome)
        ConvertToGray(preview.Photo, preview.Photo, 1);
    preview.Feature = ComputeTileFeature(preview.Photo);
    FitBitmapToRect(preview.Photo, preview.Fitted, {0, 0, fitWidth, fitHeight});
    DrawHistogram32(preview.Histogram, preview.Photo, 0);
    for (std::size_t i = 0; i < kPreviewFeatureLevels.size(); ++i)
        DrawFeaturePreview(preview.FeatureLevels[i], preview.Feature, kPreviewFeatureLevels[i], false);
    const int w = preview.Photo.Width();
    const int h = preview.Photo.Height();
    preview.SizeText = std::to_string(w) + "x" + std::to_string(h) + " pixels";
    preview.AspectText = AspectText(w, h);
    return preview;
}

} // namespace qx
