#pragma once

#include "imaging/BmpRowReader.h"
#include "imaging/PictureRows.h"
#include "project/PageGrid.h"

#include <filesystem>
#include <vector>

namespace qx {

// The mosaic of a project folder read back from its page files and stitched
// row by row: only one row of pages is open at a time, and a row of the
// mosaic is read from them as it is asked for. Page parts beyond the mosaic
// are left out. A missing or damaged page throws QuiltixError naming it.
class TMosaicPageRows final : public TPictureRows {
public:
    TMosaicPageRows(const std::filesystem::path& folder, const TPageGrid& grid, int mosaicWidth,
                    int mosaicHeight);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const TColor32* Row(int y) override;

private:
    void OpenPageRow(int j);

    std::filesystem::path folder_;
    TPageGrid grid_;
    int width_;
    int height_;
    int openPageRow_ = -1;
    std::vector<TBmpRowReader> pages_;
    std::vector<TColor32> pageRow_;
    std::vector<TColor32> row_;
};

} // namespace qx
