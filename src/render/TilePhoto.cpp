#include "render/TilePhoto.h"

#include "imaging/ColorValue.h"
#include "imaging/ImageFunctions.h"

#include <algorithm>
#include <cstdint>

namespace qx {

namespace {

// ceil(a * b / c) for positive operands.
int ScaledUp(int a, int b, int c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return static_cast<int>((product + c - 1) / c);
}

} // namespace

TPixelSize PhotoDecodeSize(const TqxProject07& project, const TRect& cellRect)
{
    const int width = std::max(cellRect.Width(), 1);
    const int height = std::max(cellRect.Height(), 1);
    if (!project.CropCellImage)
        return {width, height};
    // The crop keeps either the photo's whole width or its whole height. A
    // photo at least this wide keeps enough height when it is the taller one,
    // and at least this high keeps enough width when it is the wider one.
    return {std::max(width, ScaledUp(height, project.CellWidth, project.CellHeight)),
            std::max(height, ScaledUp(width, project.CellHeight, project.CellWidth))};
}

TBitmap32 LoadTilePhoto(const TqxProject07& project, const std::filesystem::path& file, TPixelSize minSize)
{
    TBitmap32 photo;
    // Transparent parts of a photo show the colour the cell borders have.
    LoadImageFileScaled(photo, file, minSize.Width, minSize.Height, ColorValueToPixel(project.BorderColor));
    if (project.CropCellImage && !photo.Empty())
        CropToAspect(photo, photo, project.CellWidth, project.CellHeight);
    if (project.MonoCellImage)
        ConvertToGray(photo, photo, 1);
    return photo;
}

TTilePhoto MeasuredTilePhoto(TBitmap32 picture)
{
    TTilePhoto photo;
    photo.Lowest.fill(255);
    for (int y = 0; y < picture.Height(); ++y) {
        const TColor32* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x)
            for (std::size_t c = 0; c < 3; ++c) {
                const auto v = static_cast<std::uint8_t>(row[x] >> (8 * c));
                photo.Lowest[c] = std::min(photo.Lowest[c], v);
                photo.Highest[c] = std::max(photo.Highest[c], v);
            }
    }
    photo.Feature = ComputeTileFeature(picture);
    photo.Picture = std::move(picture);
    return photo;
}

std::optional<TTileFeature> ShiftedPhotoFeature(const TTilePhoto& photo, int red, int green, int blue, bool flipH,
                                                bool flipV)
{
    if (photo.Picture.Empty())
        return std::nullopt;
    const std::array<int, 3> shifts = {blue, green, red};
    for (std::size_t c = 0; c < 3; ++c)
        if (photo.Lowest[c] + shifts[c] < 0 || photo.Highest[c] + shifts[c] > 255)
            return std::nullopt;
    return ShiftedMirroredFeature(photo.Feature, red, green, blue, flipH, flipV);
}

} // namespace qx
