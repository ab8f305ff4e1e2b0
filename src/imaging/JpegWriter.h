#pragma once

#include "imaging/PictureRows.h"

#include <filesystem>

namespace qx {

inline constexpr int kDefaultJpegQuality = 90;

// Writes the picture as a baseline JPEG of the given quality (1..100),
// without chroma subsampling, streamed row by row and replacing the file
// atomically; a positive `ppi` is stored as the JFIF density in dots per
// inch. A quality out of range, an empty picture, a side beyond the
// format's 65500 pixels, or a library or write error throws QuiltixError
// naming `file`.
void SaveJpeg(const std::filesystem::path& file, TPictureRows& rows, int quality, int ppi = 0);

} // namespace qx
