#pragma once

#include "imaging/BmpCodec.h"
#include "imaging/TBitmap32.h"
#include "project/TqxProject07.h"

#include <filesystem>
#include <string>

namespace qx {

// How a mosaic is cut into page files: every page has the full page size,
// the last column and row reaching beyond the mosaic where it does not
// divide evenly.
struct TPageGrid {
    int PageWidth = 0;
    int PageHeight = 0;
    int Columns = 0;
    int Rows = 0;
    bool Single() const { return Columns == 1 && Rows == 1; }
    // The whole page (i, j) in mosaic pixels, reaching beyond the mosaic
    // at the last column and row.
    TRect Page(int i, int j) const
    {
        return {i * PageWidth, j * PageHeight, (i + 1) * PageWidth, (j + 1) * PageHeight};
    }
    // All pages together, from (0, 0).
    TRect Extent() const { return {0, 0, Columns * PageWidth, Rows * PageHeight}; }
};

// The page grid of the project; throws QuiltixError naming the project's
// folder for a page size below one pixel.
TPageGrid PageGridOf(const TqxProject07& project);

// "output.bmp" for a one-page mosaic, else "output_x<i>y<j>.bmp".
std::string PageFileName(const TPageGrid& grid, int i, int j);

// Writes page (i, j) as the render leaves it: a 32-bit BMP replaced
// atomically, carrying the resolution (PPI in pixels per metre) only when
// it is the last page of the grid. Throws QuiltixError naming the file.
void WritePageFile(const std::filesystem::path& file, const TPageGrid& grid, int ppi, int i, int j,
                   const TBitmap32& page);

} // namespace qx
