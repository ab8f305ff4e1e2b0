#pragma once

#include "imaging/TBitmap32.h"

#include <cstdint>

namespace qx {

// The centre of a cell's rectangle as the repeat-radius rule measures it,
// halves truncated towards zero.
struct TCellCentre {
    std::int64_t X;
    std::int64_t Y;
};

inline TCellCentre CentreOf(const TRect& r)
{
    return TCellCentre{(static_cast<std::int64_t>(r.Left) + r.Right) / 2,
                       (static_cast<std::int64_t>(r.Top) + r.Bottom) / 2};
}

} // namespace qx
