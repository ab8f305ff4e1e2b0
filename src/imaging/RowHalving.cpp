/*
 * Builds a halved picture from rows as they arrive: one level per halving, each holding a row
 * until its partner comes, then halving the pair and passing the half row one level down; rows
 * past the last level are copied into the result.
 */
#include "imaging/RowHalving.h"

#include "imaging/PictureGround.h"
#include "imaging/PictureHalving.h"

#include <algorithm>

namespace qx {

TRowHalving::TRowHalving(TImageSize size, int minWidth, int minHeight, TColor32 ground)
    : ground_(ground), width_(size.Width), rowsLeft_(size.Height)
{
    const int halvings = HalvingsToCover(size, minWidth, minHeight);
    for (int i = 0; i < halvings; ++i) {
        TLevel level;
        level.Width = size.Width;
        level.Upper.resize(static_cast<std::size_t>(size.Width));
        level.Half.resize(static_cast<std::size_t>(size.Width / 2));
        levels_.push_back(std::move(level));
        // Integer halving drops an odd last column or row: a 7-row picture makes 3 pairs, and the
        // seventh row stays waiting.
        size = {size.Width / 2, size.Height / 2};
    }
    result_.SetSize(size.Width, size.Height);
}

void TRowHalving::Take(TColor32* row)
{
    if (rowsLeft_ <= 0)
        return;
    --rowsLeft_;
    // LayRowOnGround is called first, so every row is laid on the ground even after laid_ is
    // already true.
    laid_ = LayRowOnGround(row, width_, ground_) || laid_;
    Push(0, row);
}

void TRowHalving::Push(std::size_t level, const TColor32* row)
{
    if (level == levels_.size()) {
        if (resultRow_ < result_.Height())
            std::copy_n(row, result_.Width(), result_.ScanLine(resultRow_++));
        return;
    }
    TLevel& step = levels_[level];
    if (!step.Waiting) {
        std::copy_n(row, step.Width, step.Upper.begin());
        step.Waiting = true;
        return;
    }
    step.Waiting = false;
    HalveRowPair(step.Upper.data(), row, step.Half.data(), step.Width / 2);
    Push(level + 1, step.Half.data());
}

} // namespace qx
