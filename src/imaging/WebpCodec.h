#pragma once

#include "imaging/TBitmap32.h"
#include "imaging/TImageSize.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace qx {

// Decodes a still WebP picture (lossy or lossless), turned upright by the
// orientation in its EXIF chunk, into ARGB with straight alpha (opaque
// without an alpha channel). The decoder scales while it decodes: the
// result is the smallest size with the picture's aspect whose upright form
// still covers minWidth x minHeight, the full size when none smaller does
// (kFullPictureSize asks for it). A damaged, truncated or animated file, or
// a header claiming more than the picture limits (PictureLimits.h), throws
// QuiltixError naming `file`. Safe to call from several threads.
TBitmap32 DecodeWebp(std::span<const std::uint8_t> bytes, const std::filesystem::path& file, int minWidth,
                     int minHeight);

// The upright picture size from the headers, with the decoder's checks and
// errors for them.
TImageSize ReadWebpSize(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

} // namespace qx
