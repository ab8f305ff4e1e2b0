#pragma once

#include "imaging/DeepZoomGeometry.h"
#include "imaging/TBitmap32.h"

#include <filesystem>
#include <vector>

namespace qx {

// Builds the tiles of a Deep Zoom pyramid from a picture's rows, given top
// to bottom, and writes them as "<level>/<column>_<row>.jpg" under the tiles
// folder. Each level holds only the band of rows its current row of tiles
// needs, and every two rows it receives are halved into the level below, so
// memory stays near 256 rows of each level whatever the picture's height.
// A file that cannot be written throws QuiltixError naming it.
class TDeepZoomPyramid {
public:
    TDeepZoomPyramid(const TDeepZoomGeometry& geometry, const std::filesystem::path& tilesFolder, int quality);

    // The picture's next row, Width pixels. After the last row every tile
    // of every level is written.
    void AddRow(const TColor32* row);

private:
    struct TLevel {
        int Number = 0;
        int Width = 0;
        int Height = 0;
        int NextRow = 0;
        int TileRow = 0;
        // Rows BandTop .. BandTop + BandRows - 1 of the level.
        std::vector<TColor32> Band;
        int BandTop = 0;
        int BandRows = 0;
        // An even row waiting for its odd partner, and their half.
        std::vector<TColor32> Pending;
        std::vector<TColor32> Half;
    };

    void Push(TLevel& level, const TColor32* row);
    void WriteTileRow(TLevel& level);
    void KeepOverlapRows(TLevel& level);
    TLevel& Below(const TLevel& level) { return levels_[static_cast<std::size_t>(level.Number - 1)]; }

    TDeepZoomGeometry geometry_;
    std::filesystem::path folder_;
    int quality_;
    std::vector<TLevel> levels_;
};

} // namespace qx
