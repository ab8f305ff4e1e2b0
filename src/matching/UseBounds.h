#pragma once

#include <cstdint>
#include <vector>

namespace qx {

// How often a placement may use each photo.
struct TUseBounds {
    std::vector<int> Least; // per photo
    std::vector<int> Most;  // per photo, never below Least

    int PhotoCount() const { return static_cast<int>(Least.size()); }
    std::int64_t LeastTotal() const;
    std::int64_t MostTotal() const;
};

// The uses the repeat limits allow the photos in a placement of `cells`
// cells: with the limit on, at least minRepeat (fewer when the cells
// cannot hold every readable photo that often: as many rounds as they
// can) and at most maxRepeat (never below the least); with it off, 0 and
// `cells`. Photos the index could not read are never used.
TUseBounds UseBoundsFor(bool limitRepeat, int minRepeat, int maxRepeat, int cells,
                        const std::vector<std::uint8_t>& readable);

} // namespace qx
