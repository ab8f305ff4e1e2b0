/*
 * Builds the hover and selection frames for the view from the cells' flags, works out which view
 * rectangles to repaint when that list changes between ticks, and picks the blinking pen style
 * from the clock. The diff compares the frames as sorted multisets, so the order of either list
 * does not matter.
 */
#include "workspace/CellOutlines.h"

#include "project/TqxProject07.h"

#include <algorithm>
#include <iterator>
#include <tuple>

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
            // Cells with neither frame to show are skipped before mapping; a hover flag counts
            // only while the window is active.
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

namespace {

bool OutlineBefore(const TCellOutline& a, const TCellOutline& b)
{
    return std::tie(a.Rect.Left, a.Rect.Top, a.Rect.Right, a.Rect.Bottom, a.Kind) <
           std::tie(b.Rect.Left, b.Rect.Top, b.Rect.Right, b.Rect.Bottom, b.Kind);
}

std::vector<TCellOutline> Sorted(std::vector<TCellOutline> outlines)
{
    std::sort(outlines.begin(), outlines.end(), OutlineBefore);
    return outlines;
}

} // namespace

std::vector<TRect> ChangedOutlineAreas(const std::vector<TCellOutline>& drawn, bool drawnDotted,
                                       const std::vector<TCellOutline>& now, bool nowDotted)
{
    std::vector<TRect> areas;
    const auto add = [&areas](const TCellOutline& outline) { areas.push_back(outline.Rect); };
    // A pen change alters how every frame looks, so old and new frames are all repainted, even
    // those in both lists.
    if (drawnDotted != nowDotted) {
        std::for_each(drawn.begin(), drawn.end(), add);
        std::for_each(now.begin(), now.end(), add);
        return areas;
    }
    const std::vector<TCellOutline> before = Sorted(drawn);
    const std::vector<TCellOutline> after = Sorted(now);
    std::vector<TCellOutline> changed;
    // Both inputs are sorted by the same ordering; only frames found in just one list are kept, so
    // a cell gaining a selection frame while its hover frame stays yields one rectangle.
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changed),
                                  OutlineBefore);
    std::for_each(changed.begin(), changed.end(), add);
    return areas;
}

bool OutlinePenDotted(std::uint64_t millisecondsSinceStart)
{
    // For example 1499 ms gives 499, solid, and 1500 ms gives 500, dotted.
    return millisecondsSinceStart % 1000 >= 500;
}

} // namespace qx
