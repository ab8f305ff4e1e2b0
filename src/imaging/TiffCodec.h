#pragma once

#include "imaging/TBitmap32.h"
#include "imaging/TImageSize.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace qx {

// Decodes the first picture of a TIFF file (every layout libtiff's RGBA
// interface reads: strips or tiles, grey, palette, RGB, YCbCr, CMYK, 1 to 16
// bits), turned upright by its Orientation tag, into ARGB with straight
// alpha. Where the file holds reduced-resolution copies of it, the smallest
// one whose upright size still covers minWidth x minHeight is decoded
// instead (kFullPictureSize asks for the full picture). A damaged or
// truncated file, or a picture claiming more than 32768 pixels a side or
// 200 megapixels, throws QuiltixError naming `file`; the library prints
// nothing. Safe to call from several threads.
TBitmap32 DecodeTiff(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, int minWidth,
                     int minHeight);

// The upright size of the first picture from its directory, with the
// decoder's checks and errors for it.
TImageSize ReadTiffSize(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

} // namespace qx
