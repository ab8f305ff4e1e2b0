#pragma once

#include <cmath>
#include <cstdint>

namespace qx {

// Pixels per metre of a print resolution in pixels per inch, rounded as the
// page files have always stored it (72 PPI gives 2835, 300 PPI 11811).
inline std::int32_t PixelsPerMetre(int ppi)
{
    return static_cast<std::int32_t>(std::lround(ppi / 2.54 * 100.0));
}

} // namespace qx
