#pragma once

#include "imaging/PictureRows.h"

#include <filesystem>

namespace qx {

// Writes the picture as an 8-bit RGB PNG (alpha is dropped), streamed row
// by row and replacing the file atomically; a positive `ppi` is stored as
// the pixels per metre of a pHYs chunk. An empty picture or a library or
// write error throws QuiltixError naming `file`.
void SavePng(const std::filesystem::path& file, TPictureRows& rows, int ppi = 0);

} // namespace qx
