#pragma once

#include "imaging/RowHalving.h"
#include "imaging/TBitmap32.h"
#include "imaging/TImageSize.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace qx {

// Decodes the primary picture of a HEIF file (HEIC through libde265) into
// ARGB with straight alpha, upright: libheif applies the file's own
// rotation, mirroring and crop. Where the file carries thumbnails of it,
// the smallest whose size still covers minWidth x minHeight is decoded
// instead (kFullPictureSize asks for the full picture); higher bit depths
// arrive as 8 bits. A damaged or truncated file, or a picture claiming more
// than the picture limits (PictureLimits.h), throws QuiltixError naming
// `file`. Safe to call from several threads.
TBitmap32 DecodeHeif(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, int minWidth,
                     int minHeight);

// The picture DecodeHeif gives, laid on `ground` (an ARGB word, alpha
// unused) and halved while the half still covers minWidth x minHeight, as
// LayOnGround and HalveToCover would do, to the bit, as its rows are taken
// from the decoder's output: no second picture of the full size is made.
// The same checks and errors as DecodeHeif.
TGroundedPicture DecodeHeifToCover(std::span<const std::uint8_t> bytes, const std::filesystem::path& file,
                                   int minWidth, int minHeight, TColor32 ground);

// The upright size of the primary picture from the file's boxes, with the
// decoder's checks and errors for them.
TImageSize ReadHeifSize(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

} // namespace qx
