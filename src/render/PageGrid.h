#pragma once

#include "project/TqxProject07.h"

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
};

// The page grid of the project; throws QuiltixError naming the project's
// folder for a page size below one pixel.
TPageGrid PageGridOf(const TqxProject07& project);

// "output.bmp" for a one-page mosaic, else "output_x<i>y<j>.bmp".
std::string PageFileName(const TPageGrid& grid, int i, int j);

} // namespace qx
