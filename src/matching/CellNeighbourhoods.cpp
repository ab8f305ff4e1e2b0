/*
 * Groups cell centres into square buckets so that each cell's repeat-radius neighbours can be
 * found without comparing every pair. The constructor gives each cell its centre and reach, sizes
 * the buckets from the largest reach, assigns each cell a bucket and sorts (key, index) pairs by
 * key. Bucket then returns one bucket's run of that sorted list, which ForEachNear scans for the 3
 * x 3 buckets around a cell.
 */
#include "matching/CellNeighbourhoods.h"

#include "matching/CellCentre.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

// The side of a bucket: at least the largest reach, so every neighbour of
// a cell lies in the buckets next to its own.
std::int64_t BucketSide(std::int64_t largestReach)
{
    // The square root in double may round down, so the loop raises the side until its square
    // covers the reach: a reach of 50 gives 7, and since 49 < 50, 8.
    auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(largestReach)));
    while (side * side < largestReach)
        ++side;
    // A largest reach of 0 would give a side of 0, and FloorDiv would then divide by zero.
    return std::max<std::int64_t>(side, 1);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Rounds towards minus infinity, so -1 with side 8 falls in bucket -1, not 0, and buckets keep
    // one width on both sides of zero.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TCellNeighbourhoods::TCellNeighbourhoods(std::span<const TRect> cells, int repeatRadius)
{
    std::int64_t largest = 0;
    for (const TRect& r : cells) {
        // These are minus the width and height; only their squares are used.
        const std::int64_t w = static_cast<std::int64_t>(r.Left) - r.Right;
        const std::int64_t h = static_cast<std::int64_t>(r.Top) - r.Bottom;
        const TCellCentre centre = CentreOf(r);
        // A negative repeat radius counts as 0, so the reach is 0 and only cells with the same
        // centre are near.
        TCell cell{centre.X, centre.Y, (w * w + h * h) * std::max(repeatRadius, 0)};
        largest = std::max(largest, cell.Reach);
        cells_.push_back(cell);
    }
    const std::int64_t side = BucketSide(largest);
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        TCell& cell = cells_[c];
        cell.BucketX = FloorDiv(cell.X, side);
        cell.BucketY = FloorDiv(cell.Y, side);
        byBucket_.emplace_back(Key(cell.BucketX, cell.BucketY), static_cast<int>(c));
    }
    std::sort(byBucket_.begin(), byBucket_.end());
}

std::pair<std::vector<TCellNeighbourhoods::TKeyed>::const_iterator,
          std::vector<TCellNeighbourhoods::TKeyed>::const_iterator>
TCellNeighbourhoods::Bucket(std::int64_t bx, std::int64_t by) const
{
    const std::uint64_t key = Key(bx, by);
    // Indices are never negative, so -1 sorts before every entry of that key and lower_bound lands
    // on the first of them.
    const auto first = std::lower_bound(byBucket_.begin(), byBucket_.end(), TKeyed{key, -1});
    auto last = first;
    while (last != byBucket_.end() && last->first == key)
        ++last;
    return {first, last};
}

} // namespace qx
