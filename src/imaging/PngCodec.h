#pragma once

#include "imaging/RowHalving.h"
#include "imaging/TBitmap32.h"
#include "imaging/TImageSize.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace qx {

// Decodes a PNG at full size (the format has no smaller decoding), turned
// upright by the orientation in its eXIf chunk. Palette, grey, 16-bit and
// interlaced pictures arrive as 8-bit ARGB with straight (not
// premultiplied) alpha; a picture without alpha or tRNS is opaque. A
// library error, a truncated file, or a header claiming more than the
// picture limits (PictureLimits.h) throws QuiltixError naming `file`. Safe
// to call from several threads.
TBitmap32 DecodePng(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

// Decodes a PNG for a least size: its pixels laid on `ground` (an ARGB
// word, alpha unused) and halved while the half still covers minWidth x
// minHeight upright, as LayOnGround and HalveToCover would do to the
// picture DecodePng gives, to the bit. Rows are halved as they are decoded,
// so only an interlaced or turned picture is ever held whole. The same
// checks and errors as DecodePng.
TGroundedPicture DecodePngToCover(std::span<const std::uint8_t> bytes, const std::filesystem::path& file,
                                  int minWidth, int minHeight, TColor32 ground);

// The upright picture size from the header chunks before the picture data,
// with the decoder's checks and errors for them.
TImageSize ReadPngSize(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

} // namespace qx
