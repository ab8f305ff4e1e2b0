/*
 * Keeps one priority class's cells with a 0/1 free flag each and a Fenwick tree over those flags,
 * so the empty count and the r-th empty cell come in logarithmic time. Refresh and Take change a
 * flag only through Add, which keeps tree_ and count_ in step with free_.
 */
#include "matching/FreeCellPicker.h"

#include <bit>

namespace qx {

TFreeCellPicker::TFreeCellPicker(const TqxProject07& project, const std::vector<TCellRef>& cells, int priority)
{
    for (const TCellRef& ref : cells)
        if (CellAt(project, ref).Priority == priority)
            cells_.push_back(ref);
    // Flags and tree start at zero and the Refresh loop raises them, so count_ ends as the number
    // of cells without a photo.
    free_.assign(cells_.size(), 0);
    tree_.assign(cells_.size() + 1, 0);
    for (std::size_t x = 0; x < cells_.size(); ++x)
        Refresh(project, static_cast<int>(x));
}

void TFreeCellPicker::Refresh(const TqxProject07& project, int position)
{
    const auto x = static_cast<std::size_t>(position);
    const char isFree = CellAt(project, cells_[x]).HasPhoto ? 0 : 1;
    if (isFree != free_[x]) {
        Add(position, isFree - free_[x]);
        free_[x] = isFree;
    }
}

void TFreeCellPicker::Take(int position)
{
    const auto x = static_cast<std::size_t>(position);
    if (free_[x]) {
        Add(position, -1);
        free_[x] = 0;
    }
}

void TFreeCellPicker::Add(int position, int delta)
{
    count_ += delta;
    // i & (~i + 1) is the lowest set bit of i, the step from one Fenwick node to the next one
    // covering position + 1.
    for (auto i = static_cast<std::size_t>(position) + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

int TFreeCellPicker::Nth(int r) const
{
    if (r < 0 || r >= count_)
        return -1;
    // Descends to the longest prefix holding at most r empty cells; the
    // cell right after it is the r-th.
    std::size_t at = 0;
    for (std::size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1)
        if (at + step < tree_.size() && tree_[at + step] <= r) {
            at += step;
            r -= tree_[at];
        }
    return static_cast<int>(at);
}

} // namespace qx
