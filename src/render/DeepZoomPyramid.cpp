/*
 * Writes the tiles of every Deep Zoom level in one top-to-bottom pass over the full-size rows.
 * AddRow feeds the last level, which is the largest. Each level keeps a band of rows, writes a row
 * of tiles once that row's last image row arrives, and keeps the overlap rows for the next. Every
 * level except level 0 also halves each pair of rows and pushes the result into Below(level). Per
 * level, only a band, one pending row and one halved row are held.
 */
#include "render/DeepZoomPyramid.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/JpegWriter.h"
#include "imaging/PictureRows.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace qx {

namespace {

namespace fs = std::filesystem;

// A band holds at most one row of tiles together with its overlap above and below.
constexpr int kBandRows = TDeepZoomGeometry::TileSize + 2 * TDeepZoomGeometry::Overlap;

// One tile seen inside a level's band.
class TBandTile final : public TPictureRows {
public:
    TBandTile(const TColor32* topLeft, int stride, int width, int height)
        : topLeft_(topLeft), stride_(stride), width_(width), height_(height)
    {
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Rows lie one stride (the level width) apart, so a tile reads its window in the band without
    // copying.
    const TColor32* Row(int y) override { return topLeft_ + static_cast<std::ptrdiff_t>(y) * stride_; }

private:
    const TColor32* topLeft_;
    int stride_;
    int width_;
    int height_;
};

// The 2 x 2 means of two rows (the same row twice for a lone last row);
// a lone last column is the mean of its two pixels.
void HalveRows(const TColor32* a, const TColor32* b, int width, TColor32* out)
{
    for (int x = 0; x < width; x += 2) {
        // (sum + count / 2) / count rounds to the nearest value: red values 10, 11, 11 and 11 give
        // (43 + 2) / 4 = 11.
        const unsigned count = x + 1 < width ? 4 : 2;
        const auto mean = [&](unsigned (*channel)(TColor32)) {
            unsigned sum = channel(a[x]) + channel(b[x]);
            if (count == 4)
                sum += channel(a[x + 1]) + channel(b[x + 1]);
            return (sum + count / 2) / count;
        };
        out[x / 2] = Color32(mean(RedOf), mean(GreenOf), mean(BlueOf));
    }
}

} // namespace

TDeepZoomPyramid::TDeepZoomPyramid(const TDeepZoomGeometry& geometry, const fs::path& tilesFolder, int quality)
    : geometry_(geometry), folder_(tilesFolder), quality_(quality)
{
    levels_.resize(static_cast<std::size_t>(geometry.LevelCount()));
    for (int n = 0; n < geometry.LevelCount(); ++n) {
        TLevel& level = levels_[static_cast<std::size_t>(n)];
        level.Number = n;
        level.Width = geometry.LevelWidth(n);
        level.Height = geometry.LevelHeight(n);
        level.Band.resize(static_cast<std::size_t>(level.Width) * std::min(kBandRows, level.Height));
        level.Pending.resize(static_cast<std::size_t>(level.Width));
        // Holds one halved row: a width of 5 gives 3 pixels, the last one from the lone column.
        level.Half.resize(static_cast<std::size_t>(level.Width + 1) / 2);
        std::error_code ec;
        fs::create_directories(folder_ / std::to_string(n), ec);
        if (ec)
            throw QuiltixError("The folder " + QuotedPath(folder_ / std::to_string(n)) +
                               " cannot be made for the Deep Zoom tiles: " + ec.message() + ".");
    }
}

void TDeepZoomPyramid::AddRow(const TColor32* row)
{
    Push(levels_.back(), row);
}

void TDeepZoomPyramid::Push(TLevel& level, const TColor32* row)
{
    const int y = level.NextRow++;
    std::copy_n(row, level.Width, level.Band.begin() + static_cast<std::ptrdiff_t>(level.BandRows) * level.Width);
    ++level.BandRows;
    // The tile row is written on image row (TileRow + 1) * TileSize or on the level's last row,
    // whichever comes first, so the last row always flushes the final tile row.
    const int lastRowOfTiles = std::min((level.TileRow + 1) * TDeepZoomGeometry::TileSize, level.Height - 1);
    if (y == lastRowOfTiles) {
        WriteTileRow(level);
        KeepOverlapRows(level);
    }
    if (level.Number == 0)
        return;
    // An even row waits in Pending for its partner, while an even row that is the level's last is
    // halved with itself. A height of 5 therefore passes 3 rows below: (0,1), (2,3) and (4,4).
    if (y % 2 == 0 && y + 1 < level.Height) {
        std::copy_n(row, level.Width, level.Pending.begin());
        return;
    }
    HalveRows(y % 2 == 0 ? row : level.Pending.data(), row, level.Width, level.Half.data());
    Push(Below(level), level.Half.data());
}

void TDeepZoomPyramid::WriteTileRow(TLevel& level)
{
    const fs::path folder = folder_ / std::to_string(level.Number);
    for (int column = 0; column < geometry_.TileColumns(level.Number); ++column) {
        const TRect rect = geometry_.TileRect(level.Number, column, level.TileRow);
        const TColor32* topLeft =
            level.Band.data() + static_cast<std::ptrdiff_t>(rect.Top - level.BandTop) * level.Width + rect.Left;
        TBandTile tile(topLeft, level.Width, rect.Width(), rect.Height());
        SaveJpeg(folder / (std::to_string(column) + "_" + std::to_string(level.TileRow) + ".jpg"), tile, quality_);
    }
}

// The next row of tiles starts with the overlap rows above its own.
void TDeepZoomPyramid::KeepOverlapRows(TLevel& level)
{
    ++level.TileRow;
    const int top = level.TileRow * TDeepZoomGeometry::TileSize - TDeepZoomGeometry::Overlap;
    // After tile row 0 the band holds rows 0..TileSize. With top = TileSize - Overlap, kept =
    // TileSize + 1 - top = Overlap + 1 rows, and those move to the front of the band.
    const int kept = std::max(0, level.BandTop + level.BandRows - top);
    if (kept > 0) {
        const auto from = level.Band.begin() + static_cast<std::ptrdiff_t>(top - level.BandTop) * level.Width;
        std::copy(from, from + static_cast<std::ptrdiff_t>(kept) * level.Width, level.Band.begin());
    }
    level.BandTop = top;
    level.BandRows = kept;
}

} // namespace qx
