/*
 * Numbers the cells of layers 1 to 7 in one sequence, layer after layer, taking each layer's count
 * from CountedCells. Layer numbers start at 1, and LayerOf's at() throws for a layer the project
 * lacks. CellOfNumber turns a sequence number into a layer and index, and CellsInOrder lists every
 * cell in that same order.
 */
#include "matching/TileAssignment.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qx {

namespace {

const TQXLayer& LayerOf(const TqxProject07& project, int k)
{
    return project.Layers.at(static_cast<std::size_t>(k - 1));
}

// The cells a layer contributes to the numbering.
int CountedCells(const TQXLayer& layer)
{
    // A layer not in use, or one with a negative count, adds nothing.
    return layer.InUse() ? std::max(layer.CellCount(), 0) : 0;
}

template <typename Predicate>
int CountCells(const TqxProject07& project, int firstLayer, int lastLayer, Predicate keep)
{
    int n = 0;
    for (int k = firstLayer; k <= lastLayer; ++k) {
        const TQXLayer& layer = LayerOf(project, k);
        // Layers that add nothing to the numbering are skipped.
        if (CountedCells(layer) > 0)
            n += static_cast<int>(std::count_if(layer.Cells.begin(), layer.Cells.end(), keep));
    }
    return n;
}

} // namespace

int TotalCells(const TqxProject07& project, int firstLayer, int lastLayer)
{
    int n = 0;
    for (int k = firstLayer; k <= lastLayer; ++k)
        n += CountedCells(LayerOf(project, k));
    return n;
}

int AssignedCells(const TqxProject07& project, int firstLayer, int lastLayer)
{
    return CountCells(project, firstLayer, lastLayer, [](const TMosaicCell& c) { return c.HasPhoto; });
}

int FreeCellsOfPriority(const TqxProject07& project, int firstLayer, int lastLayer, int priority)
{
    return CountCells(project, firstLayer, lastLayer,
                      [priority](const TMosaicCell& c) { return c.Priority == priority && !c.HasPhoto; });
}

TCellRef CellOfNumber(const TqxProject07& project, int g)
{
    int before = 0;
    // A negative number skips the loop and throws. With counts 3, 0 and 5, number 4 passes layer 1
    // (before 3) and layer 2 and gives layer 3, index 1.
    for (int k = 1; k <= 7 && g >= 0; ++k) {
        const int n = CountedCells(LayerOf(project, k));
        if (g < before + n)
            return TCellRef{k, g - before};
        before += n;
    }
    throw std::out_of_range("cell number " + std::to_string(g) + " lies outside the layout");
}

std::vector<TCellRef> CellsInOrder(const TqxProject07& project)
{
    std::vector<TCellRef> cells;
    for (int k = 1; k <= 7; ++k) {
        const int n = CountedCells(LayerOf(project, k));
        // The same order as CellOfNumber, so cells[g] equals CellOfNumber(project, g).
        for (int i = 0; i < n; ++i)
            cells.push_back(TCellRef{k, i});
    }
    return cells;
}

} // namespace qx
