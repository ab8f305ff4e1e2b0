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
    std::string CellWidth;                 // ecw (Tile: etilewd as typed)
    std::string CellHeight;                // ech (Tile: etileht)
    std::string MaskName;                  // cbmask
    std::string PatternName;               // cbpattern
    std::int64_t CellCount = 0;
    TEdgeFit Edges = TEdgeFit::Keep;
    int UncoveredWidth = 0;  // pixels of the mosaic's width no whole cell covers
    int UncoveredHeight = 0; // likewise for its height
    int SelectedPhotoCount = 0;
    std::vector<std::string> CheckedLibraries; // names, in list order
    int OwnPhotoCount = 0;
};

// The summary's lines, in order, with the panel's own render-mode lines; a
// line names the uncovered strip when there is one.
std::vector<std::string> ProjectSummaryLines(const TProjectSummary& summary);

} // namespace qx
