#pragma once

#include "matching/TileAssignment.h"

#include <vector>

namespace qx {

// The cells of one priority class in global cell order with a running count
// of the empty ones, so the second pass finds the r-th empty cell in
// logarithmic time instead of walking every cell for each placement. Built
// from the cells as they are; the caller refreshes a cell after changing
// its HasPhoto.
class TFreeCellPicker {
public:
    // `cells` are CellsInOrder of the project.
    TFreeCellPicker(const TqxProject07& project, const std::vector<TCellRef>& cells, int priority);

    int Count() const { return count_; }
    // The position of the r-th (from 0) empty cell; -1 when r >= Count().
    int Nth(int r) const;
    TCellRef Cell(int position) const { return cells_[static_cast<std::size_t>(position)]; }
    // Re-reads whether the cell at `position` is empty.
    void Refresh(const TqxProject07& project, int position);
    // Counts the cell at `position` as taken until its next Refresh.
    void Take(int position);

private:
    void Add(int position, int delta);

    std::vector<TCellRef> cells_;
    std::vector<char> free_;
    std::vector<int> tree_; // Fenwick sums of free_, 1-based
    int count_ = 0;
};

} // namespace qx
