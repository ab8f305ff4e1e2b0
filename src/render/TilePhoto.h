#pragma once

#include "imaging/TBitmap32.h"
#include "library/TileFeature.h"
#include "project/TqxProject07.h"

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace qx {

struct TPixelSize {
    int Width = 0;
    int Height = 0;
    auto operator<=>(const TPixelSize&) const = default;
};

// The least size a cell's photo must be decoded at so that, once cropped to
// the project's cell aspect (when CropCellImage is set), it still covers the
// cell's rectangle in both directions. At least 1 x 1. The project's cell
// size must be positive (CheckDrawingSettings).
TPixelSize PhotoDecodeSize(const TqxProject07& project, const TRect& cellRect);

// Steps 1 to 3 of a tile: the photo file decoded at no less than minSize
// (the smallest size its format can decode that covers it), transparent
// parts laid on the project's border colour, cropped to the cell aspect and
// made grey as the project says. A file that is missing or
// of no known type gives an empty bitmap; a decoder error throws
// QuiltixError naming the file. Safe to call from several threads.
TBitmap32 LoadTilePhoto(const TqxProject07& project, const std::filesystem::path& file, TPixelSize minSize);

// A loaded photo with what the tiles made from it share: its feature and
// the lowest and highest value of each channel (blue, green, red).
struct TTilePhoto {
    TBitmap32 Picture;
    TTileFeature Feature;
    std::array<std::uint8_t, 3> Lowest{};
    std::array<std::uint8_t, 3> Highest{};
};

TTilePhoto MeasuredTilePhoto(TBitmap32 picture);

// The feature of the photo with its channels shifted as ShiftChannels
// shifts them and mirrored, where that can be told without measuring the
// shifted picture: none where a shift would push a value out of the byte
// range, or the photo is empty.
std::optional<TTileFeature> ShiftedPhotoFeature(const TTilePhoto& photo, int red, int green, int blue, bool flipH,
                                                bool flipV);

} // namespace qx
