/*
 * Buckets the centres of photo-showing cells in the in-use layers into a square grid, so that
 * clearing photos near a point visits only nearby buckets. The constructor makes two passes: one
 * finds the centres' bounding box and the bucket size, the other adds each cell. Column and Row
 * clamp any coordinate into the grid, and ClearNear relies on that to walk a square of buckets
 * around its point.
 */
#include "matching/PlacedCellGrid.h"

#include "matching/CellCentre.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

template <typename Visit>
void ForEachInUseCell(const TqxProject07& project, Visit visit)
{
    for (const TQXLayer& layer : project.Layers)
        if (layer.InUse())
            for (const TMosaicCell& cell : layer.Cells)
                visit(cell);
}

// The largest r with r * r <= n.
std::int64_t SquareRootDown(std::int64_t n)
{
    // The floating estimate can be off by one either way for large n, so the two loops correct it.
    // Example: n = 24 gives 4.
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

} // namespace

TPlacedCellGrid::TPlacedCellGrid(const Session& session) : photoCount_(session.PhotoIndex.TileInfoCount())
{
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    // The first cell sets the bounds outright; later cells only widen them. With no cells,
    // everything stays at 0 and the grid is a single bucket.
    bool first = true;
    ForEachInUseCell(session.CurrentProject, [&](const TMosaicCell& cell) {
        const TCellCentre c = CentreOf(cell.CellRect);
        left_ = first ? c.X : std::min(left_, c.X);
        top_ = first ? c.Y : std::min(top_, c.Y);
        right = first ? c.X : std::max(right, c.X);
        bottom = first ? c.Y : std::max(bottom, c.Y);
        first = false;
        // Buckets as large as the largest cell hold a handful of centres.
        bucketSize_ = std::max<std::int64_t>({bucketSize_, std::abs(cell.CellRect.Width()),
                                              std::abs(cell.CellRect.Height())});
    });
    // bucketSize_ starts at 1, so the divisions never divide by zero.
    columns_ = (right - left_) / bucketSize_ + 1;
    rows_ = (bottom - top_) / bucketSize_ + 1;
    buckets_.resize(static_cast<std::size_t>(columns_ * rows_));
    ForEachInUseCell(session.CurrentProject, [this](const TMosaicCell& cell) { Add(cell); });
}

std::int64_t TPlacedCellGrid::Column(std::int64_t x) const
{
    // Out-of-range coordinates go to the edge buckets. Example: left_ 100, bucket 50, 3 columns: x
    // = 260 gives 160, clamped to 100, so column 2; x = 40 gives column 0.
    return std::clamp<std::int64_t>(x - left_, 0, (columns_ - 1) * bucketSize_) / bucketSize_;
}

std::int64_t TPlacedCellGrid::Row(std::int64_t y) const
{
    return std::clamp<std::int64_t>(y - top_, 0, (rows_ - 1) * bucketSize_) / bucketSize_;
}

void TPlacedCellGrid::Add(const TMosaicCell& cell)
{
    // Only cells with an in-range photo are kept, so ClearNear indexes flags below photoCount_.
    // flags must hold at least that many entries.
    if (!cell.HasPhoto || cell.PhotoIndex < 0 || cell.PhotoIndex >= photoCount_)
        return;
    const TCellCentre c = CentreOf(cell.CellRect);
    buckets_[static_cast<std::size_t>(Row(c.Y) * columns_ + Column(c.X))].push_back(TPlaced{c.X, c.Y, cell.PhotoIndex});
}

void TPlacedCellGrid::ClearNear(std::int64_t x, std::int64_t y, std::int64_t limit,
                                std::vector<std::uint8_t>& flags) const
{
    if (limit < 0)
        return;
    // A centre within squared distance limit lies at most floor(sqrt(limit)) away on each axis.
    // The buckets are therefore gathered over that square, and the exact squared distance decides
    // inside it.
    const std::int64_t reach = SquareRootDown(limit);
    for (std::int64_t row = Row(y - reach); row <= Row(y + reach); ++row)
        for (std::int64_t column = Column(x - reach); column <= Column(x + reach); ++column)
            for (const TPlaced& p : buckets_[static_cast<std::size_t>(row * columns_ + column)])
                if ((x - p.X) * (x - p.X) + (y - p.Y) * (y - p.Y) <= limit)
                    flags[static_cast<std::size_t>(p.Photo)] = 0;
}

} // namespace qx
