#include "library/PhotoMeasure.h"

#include "imaging/ColorValue.h"
#include "imaging/ImageFunctions.h"

namespace qx {

namespace {

// The decode size the 64 x 64 feature needs.
constexpr int kFeatureDecodeSize = 64;

} // namespace

std::uint32_t PhotoFeatureGround()
{
    return ColorValueToPixel(kNewProjectBorderColor);
}

TMeasuredPhoto MeasurePhoto(const std::string& file, std::uint32_t ground, TBitmap32& photo)
{
    TMeasuredPhoto result;
    result.Ground = ground;
    // The loader leaves the bitmap empty for a file of no known type; a
    // decoded picture always has pixels, so that is the only test needed.
    photo = TBitmap32();
    const TPictureLoad load = LoadImageFileScaled(photo, file, kFeatureDecodeSize, kFeatureDecodeSize, ground);
    if (photo.Empty())
        return result;
    result.Readable = true;
    result.LaidOnGround = load.LaidOnGround;
    result.Feature = ComputeTileFeature(photo);
    return result;
}

} // namespace qx
