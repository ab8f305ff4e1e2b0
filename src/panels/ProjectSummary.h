#pragma once

#include "layout/EdgeFit.h"
#include "panels/PanelVariant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qx {

// What a panel's "Output" page sums up, as its controls show it.
struct TProjectSummary {
    TPanelKind Panel = TPanelKind::Beginner;
    std::string MainImageName = "unknown"; // lbmainfilename
    std::string MosaicSize;                // lbmosaicsize
    std::string CellWidth;                 // ecw (Tile: the pixels lbtwp shows)
    std::string CellHeight;                // ech (Tile: lbthp)
    std::string TileSize;                  // Tile: "1 x 1 inch" as typed, else empty
    std::string MaskName;                  // cbmask
    std::string PatternName;               // cbpattern
    std::int64_t CellCount = 0;
    TEdgeFit Edges = TEdgeFit::Keep;
    int UncoveredWidth = 0;  // pixels of the mosaic's width no whole cell covers
    int UncoveredHeight = 0; // likewise for its height
    int SelectedPhotoCount = 0;
    std::vector<std::string> CheckedLibraries; // names, in list order
    int OwnPhotoCount = 0;
    // Beginner: the options not at their starting values (BeginnerChangedOptions).
    std::vector<std::string> ChangedOptions;
};

// The summary's lines, in order, with the panel's own render-mode lines; a
// line names the uncovered strip when there is one, the Tile panel's a line
// the tile size as typed, and the Beginner panel's lists the options changed
// where it would otherwise say that all keep their default.
std::vector<std::string> ProjectSummaryLines(const TProjectSummary& summary);

} // namespace qx
