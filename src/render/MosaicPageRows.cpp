/*
 * Serves the mosaic one full-width row at a time from its page files. A row y first opens every
 * page of its page row, unless that row is already open. It then reads the matching row of each
 * page into one buffer and copies it into place in the mosaic row.
 */
#include "render/MosaicPageRows.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <algorithm>
#include <string>

namespace qx {

TMosaicPageRows::TMosaicPageRows(const std::filesystem::path& folder, const TPageGrid& grid, int mosaicWidth,
                                 int mosaicHeight)
    : folder_(folder), grid_(grid), width_(mosaicWidth), height_(mosaicHeight),
      pageRow_(static_cast<std::size_t>(grid.PageWidth)), row_(static_cast<std::size_t>(mosaicWidth))
{
}

void TMosaicPageRows::OpenPageRow(int j)
{
    // The readers of the previous page row are dropped before the next are opened, so at most one
    // row of pages is open.
    pages_.clear();
    for (int i = 0; i < grid_.Columns; ++i) {
        const std::filesystem::path file = folder_ / PageFileName(grid_, i, j);
        TBmpRowReader page(file);
        if (page.Width() != grid_.PageWidth || page.Height() != grid_.PageHeight)
            throw QuiltixError("The page file " + QuotedPath(file) + " holds " + std::to_string(page.Width()) +
                               " x " + std::to_string(page.Height()) + " pixels, not the project's page size " +
                               std::to_string(grid_.PageWidth) + " x " + std::to_string(grid_.PageHeight) + ".");
        pages_.push_back(std::move(page));
    }
    openPageRow_ = j;
}

const TColor32* TMosaicPageRows::Row(int y)
{
    // With pages 500 high, y = 1203 lies in page row 2, at the page's row 203.
    const int j = y / grid_.PageHeight;
    if (j != openPageRow_)
        OpenPageRow(j);
    for (int i = 0; i < grid_.Columns; ++i) {
        pages_[static_cast<std::size_t>(i)].ReadRow(y - j * grid_.PageHeight, pageRow_.data());
        const int left = i * grid_.PageWidth;
        // Clips the last column: with a mosaic 1000 wide and pages 400 wide, column 2 starts at
        // 800 and copies only 200 pixels.
        const int count = std::min(grid_.PageWidth, width_ - left);
        std::copy(pageRow_.begin(), pageRow_.begin() + count, row_.begin() + left);
    }
    return row_.data();
}

} // namespace qx
