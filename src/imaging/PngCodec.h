#pragma once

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
// library error, a truncated file, or a header claiming more than 32768
// pixels a side or 200 megapixels throws QuiltixError naming `file`. Safe
// to call from several threads.
TBitmap32 DecodePng(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

// The upright picture size from the header chunks before the picture data,
// with the decoder's checks and errors for them.
TImageSize ReadPngSize(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

} // namespace qx
