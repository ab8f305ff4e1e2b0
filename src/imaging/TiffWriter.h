#pragma once

#include "imaging/PictureRows.h"

#include <filesystem>

namespace qx {

// Writes the picture as an 8-bit RGB TIFF (alpha is dropped), compressed
// losslessly with Deflate and a horizontal predictor, in strips streamed
// row by row, replacing the file atomically. A positive `ppi` is stored as
// the X and Y resolution in pixels per inch. A picture too large for the
// classic format's 4 GB offsets is written as BigTIFF. An empty picture or
// a library or write error throws QuiltixError naming `file`.
void SaveTiff(const std::filesystem::path& file, TPictureRows& rows, int ppi = 0);

} // namespace qx
