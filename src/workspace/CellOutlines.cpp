#include "workspace/CellOutlines.h"

#include "project/TqxProject07.h"

namespace qx {

std::vector<TCellOutline> CollectCellOutlines(const TqxProject07& project, TPoint origin, bool windowActive,
                                              TViewZoom zoom)
{
    const TViewMapping mapping{origin, zoom};
    std::vector<TCellOutline> outlines;
    for (const TQXLayer& layer : project.Layers) {
        if (!layer.Enabled)
            continue;
        for (const TMosaicCell& cell : layer.Cells) {
            if (!cell.HasPhoto || !(cell.Selected || (windowActive && cell.Hovered)))
                continue;
            const TRect shifted = mapping.ViewRectOf(cell.CellRect);
            if (windowActive && cell.Hovered)
                outlines.push_back({shifted, TOutlineKind::Hovered});
            if (cell.Selected)
                outlines.push_back({shifted, TOutlineKind::Selected});
        }
    }
    return outlines;
}

bool OutlinePenDotted(std::uint64_t millisecondsSinceStart)
{
    return millisecondsSinceStart % 1000 >= 500;
}

} // namespace qx
