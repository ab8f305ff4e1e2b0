/*
 * Derives each photo's least and most uses from the repeat settings and sums them; unreadable
 * photos get zero for both.
 */
#include "matching/UseBounds.h"

#include <algorithm>
#include <numeric>

namespace qx {

std::int64_t TUseBounds::LeastTotal() const
{
    return std::accumulate(Least.begin(), Least.end(), std::int64_t{0});
}

std::int64_t TUseBounds::MostTotal() const
{
    return std::accumulate(Most.begin(), Most.end(), std::int64_t{0});
}

TUseBounds UseBoundsFor(bool limitRepeat, int minRepeat, int maxRepeat, int cells,
                        const std::vector<std::uint8_t>& readable)
{
    const auto photos = static_cast<int>(std::count(readable.begin(), readable.end(), 1));
    int least = limitRepeat ? std::max(minRepeat, 0) : 0;
    // The product is taken in 64 bits so it cannot overflow; for example minRepeat 3 with 10
    // photos and 25 cells gives 30, above 25, so least drops to 25 / 10 = 2.
    if (photos > 0 && static_cast<std::int64_t>(least) * photos > cells)
        least = cells / photos;
    // The upper end max(cells, least) never falls below least, as std::clamp requires of its
    // range.
    const int most = limitRepeat ? std::clamp(maxRepeat, least, std::max(cells, least)) : cells;
    TUseBounds bounds;
    for (const std::uint8_t r : readable) {
        bounds.Least.push_back(r ? least : 0);
        bounds.Most.push_back(r ? most : 0);
    }
    return bounds;
}

} // namespace qx
