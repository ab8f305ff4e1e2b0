#pragma once

#include "imaging/RowHalving.h"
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
// truncated file, or a picture claiming more than the picture limits
// (PictureLimits.h), throws QuiltixError naming `file`; the library prints
// nothing. Safe to call from several threads.
TBitmap32 DecodeTiff(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, int minWidth,
                     int minHeight);

// The picture DecodeTiff gives, laid on `ground` (an ARGB word, alpha
// unused) and halved while the half still covers minWidth x minHeight
// upright, as LayOnGround and HalveToCover would do, to the bit. The
// picture is read a strip (or a row of tiles) at a time and halved as it
// comes, so a picture stored upright is never held whole. The same checks
// and errors as DecodeTiff.
TGroundedPicture DecodeTiffToCover(std::span<const std::uint8_t> bytes, const std::filesystem::path& file,
                                   int minWidth, int minHeight, TColor32 ground);

// The upright size of the first picture from its directory, with the
// decoder's checks and errors for it.
TImageSize ReadTiffSize(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

} // namespace qx
