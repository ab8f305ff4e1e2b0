/*
 * Finds and moves the selected cell among the cells that have a photo on enabled layers, visited
 * layer by layer and by index. NextCellInDirection picks the nearest such cell ahead of the
 * current one and prefers cells inside the quarter around the direction.
 */
#include "workspace/CellCursor.h"

#include "project/TqxProject07.h"
#include "workspace/CellHitTest.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace qx {

namespace {

template <typename Visit>
void ForEachCursorCell(const TqxProject07& project, Visit&& visit)
{
    // TCellRef numbers layers 1 to 7, while they are stored from index 0.
    for (int k = 1; k <= 7; ++k) {
        const TQXLayer& layer = project.Layers[static_cast<std::size_t>(k - 1)];
        if (!layer.Enabled)
            continue;
        for (std::size_t i = 0; i < layer.Cells.size(); ++i)
            if (layer.Cells[i].HasPhoto)
                visit(TCellRef{k, static_cast<int>(i)}, layer.Cells[i]);
    }
}

// Twice the centre, so that odd sides need no rounding.
TPoint DoubledCentre(const TMosaicCell& cell)
{
    const TRect& r = cell.CellRect;
    return {r.Left + r.Right, r.Top + r.Bottom};
}

} // namespace

std::optional<TCellRef> SelectedCell(const TqxProject07& project)
{
    std::optional<TCellRef> selected;
    ForEachCursorCell(project, [&](TCellRef ref, const TMosaicCell& cell) {
        // Later matches overwrite earlier ones, so with several selected cells the last one
        // visited wins.
        if (cell.Selected)
            selected = ref;
    });
    return selected;
}

std::optional<TCellRef> NextCellInDirection(const TqxProject07& project, std::optional<TCellRef> from, int dx,
                                            int dy)
{
    std::optional<TCellRef> best;
    if (!from) {
        // Without a starting cell the first cell visited is taken, whatever the direction.
        ForEachCursorCell(project, [&](TCellRef ref, const TMosaicCell&) {
            if (!best)
                best = ref;
        });
        return best;
    }
    const TPoint origin = DoubledCentre(CellAt(project, *from));
    // Ranked by (outside the quarter, distance): any cell in the quarter
    // beats every cell outside it.
    std::pair<bool, long long> bestRank{true, std::numeric_limits<long long>::max()};
    ForEachCursorCell(project, [&](TCellRef ref, const TMosaicCell& cell) {
        const TPoint c = DoubledCentre(cell);
        const long long x = static_cast<long long>(c.X) - origin.X;
        const long long y = static_cast<long long>(c.Y) - origin.Y;
        // For dx = 1, dy = 0 and a cell 6 right and 2 down in doubled units, along is 6 and aside
        // is 2, so the cell is inside the quarter with rank distance 6 + 2 * 2 = 10.
        const long long along = x * dx + y * dy;
        const long long aside = std::llabs(x * dy) + std::llabs(y * dx);
        const std::pair<bool, long long> rank{aside > along, along + 2 * aside};
        // along > 0 keeps only cells strictly ahead, so the starting cell is never chosen. The
        // strict less-than keeps the earlier visited cell when ranks tie.
        if (along > 0 && (!best || rank < bestRank)) {
            bestRank = rank;
            best = ref;
        }
    });
    return best;
}

void MoveSelectionTo(TqxProject07& project, TCellRef cell)
{
    ClearSelected(project);
    CellAt(project, cell).Selected = true;
}

} // namespace qx
