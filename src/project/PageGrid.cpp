/*
 * Derives a project's page grid, names its page files and writes one page. The grid computed here
 * decides how many page files exist and which single page carries the print resolution.
 */
#include "project/PageGrid.h"

#include "common/QuiltixError.h"
#include "imaging/PrintResolution.h"

#include <cstdint>

namespace qx {

namespace {

// Whole pages, plus one for a remainder.
int PagesAlong(int length, int page)
{
    // This is ceiling division. Length 1000 with page 300 gives 3 whole pages, and 900 < 1000 adds
    // a fourth; length 900 gives exactly 3, and length 0 gives 0.
    return length / page + (page * (length / page) < length ? 1 : 0);
}

} // namespace

TPageGrid PageGridOf(const TqxProject07& project)
{
    // This check comes before PagesAlong, which divides by the page size.
    if (project.PageWidth < 1 || project.PageHeight < 1)
        throw QuiltixError("The page size " + std::to_string(project.PageWidth) + " x " +
                           std::to_string(project.PageHeight) + " of the project in \"" + project.Projectpath +
                           "\" leaves no page to draw.");
    return {project.PageWidth, project.PageHeight, PagesAlong(project.MosaicWidth, project.PageWidth),
            PagesAlong(project.MosaicHeight, project.PageHeight)};
}

std::string PageFileName(const TPageGrid& grid, int i, int j)
{
    if (grid.Single())
        return "output.bmp";
    return "output_x" + std::to_string(i) + "y" + std::to_string(j) + ".bmp";
}

void WritePageFile(const std::filesystem::path& file, const TPageGrid& grid, int ppi, int i, int j,
                   const TBitmap32& page)
{
    // Only the bottom-right page gets a nonzero resolution, and in a one-page grid that is its
    // only page.
    const bool last = i == grid.Columns - 1 && j == grid.Rows - 1;
    const std::int32_t ppm = last ? PixelsPerMetre(ppi) : 0;
    SaveBmp32(file, page, {ppm, ppm});
}

} // namespace qx
