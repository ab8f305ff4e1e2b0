#pragma once

#include "imaging/TBitmap32.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qx {

// Which cells lie within the repeat radius of each other: cells c and d
// are neighbours when the squared distance of their centres is at most
// RepeatRadius times the larger of their squared diagonals, the rule the
// candidate search applies from either cell. Built once per layout.
class TCellNeighbourhoods {
public:
    TCellNeighbourhoods(std::span<const TRect> cells, int repeatRadius);

    // Calls f(d) for every neighbour d of cell c, c itself left out.
    template <typename F>
    void ForEachNear(int c, F f) const
    {
        const TCell& cell = cells_[static_cast<std::size_t>(c)];
        for (std::int64_t bx = cell.BucketX - 1; bx <= cell.BucketX + 1; ++bx)
            for (std::int64_t by = cell.BucketY - 1; by <= cell.BucketY + 1; ++by) {
                const auto [first, last] = Bucket(bx, by);
                for (auto it = first; it != last; ++it)
                    if (it->second != c && Near(cell, cells_[static_cast<std::size_t>(it->second)]))
                        f(it->second);
            }
    }

private:
    struct TCell {
        std::int64_t X = 0;
        std::int64_t Y = 0;
        std::int64_t Reach = 0; // squared distance within which repeats are too close
        std::int64_t BucketX = 0;
        std::int64_t BucketY = 0;
    };
    using TKeyed = std::pair<std::uint64_t, int>;

    static bool Near(const TCell& a, const TCell& b)
    {
        const std::int64_t dx = a.X - b.X;
        const std::int64_t dy = a.Y - b.Y;
        return dx * dx + dy * dy <= std::max(a.Reach, b.Reach);
    }
    static std::uint64_t Key(std::int64_t bx, std::int64_t by)
    {
        return (static_cast<std::uint64_t>(bx) << 32) ^ static_cast<std::uint32_t>(by);
    }
    std::pair<std::vector<TKeyed>::const_iterator, std::vector<TKeyed>::const_iterator> Bucket(std::int64_t bx,
                                                                                             std::int64_t by) const;

    std::vector<TCell> cells_;
    std::vector<TKeyed> byBucket_; // sorted by key
};

} // namespace qx
