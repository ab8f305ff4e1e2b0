/*
 * Finds the cell under a mosaic point by scanning enabled layers 1..7 in order and keeping the
 * last cell whose rectangle, edges included, holds the point, separately for cells with and
 * without a photo. Hover and selection flags are cleared only on photo cells of enabled layers,
 * and HoverAt clears before it sets, so at most one cell ends up hovered.
 */
#include "workspace/CellHitTest.h"

#include "project/TqxProject07.h"

namespace qx {

namespace {

template <typename Visit>
void ForEachPhotoCell(TqxProject07& project, Visit&& visit)
{
    for (TQXLayer& layer : project.Layers)
        if (layer.Enabled)
            for (TMosaicCell& cell : layer.Cells)
                if (cell.HasPhoto)
                    visit(cell);
}

// The last cell in layer and index order that covers the point and whose
// photo flag is `withPhoto`.
std::optional<TCellRef> LastCellAt(const TqxProject07& project, TPoint p, bool withPhoto)
{
    std::optional<TCellRef> hit;
    for (int k = 1; k <= 7; ++k) {
        const TQXLayer& layer = project.Layers[static_cast<std::size_t>(k - 1)];
        if (!layer.Enabled)
            continue;
        for (std::size_t i = 0; i < layer.Cells.size(); ++i) {
            const TMosaicCell& cell = layer.Cells[i];
            const TRect& r = cell.CellRect;
            // Right and Bottom count as inside, so a point on an edge shared by two cells hits
            // both and the later one wins.
            if (static_cast<bool>(cell.HasPhoto) == withPhoto && r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y &&
                p.Y <= r.Bottom)
                hit = TCellRef{k, static_cast<int>(i)};
        }
    }
    return hit;
}

} // namespace

std::optional<TCellRef> HitTestCell(const TqxProject07& project, TPoint p)
{
    return LastCellAt(project, p, true);
}

std::optional<TCellRef> HitTestEmptyCell(const TqxProject07& project, TPoint p)
{
    // A photo cell anywhere at the point hides an empty cell under it, even one later in order.
    if (HitTestCell(project, p))
        return std::nullopt;
    return LastCellAt(project, p, false);
}

void ClearSelected(TqxProject07& project)
{
    ForEachPhotoCell(project, [](TMosaicCell& cell) { cell.Selected = false; });
}

void ClearHovered(TqxProject07& project)
{
    ForEachPhotoCell(project, [](TMosaicCell& cell) { cell.Hovered = false; });
}

void HoverAt(TqxProject07& project, TPoint mosaicPoint)
{
    ClearHovered(project);
    if (const auto hit = HitTestCell(project, mosaicPoint))
        CellAt(project, *hit).Hovered = true;
}

} // namespace qx
