#pragma once

#include "imaging/TImageSize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx {

// The least size a decoder is asked for when the caller wants the whole
// picture: no reduced size covers it.
constexpr int kFullPictureSize = std::numeric_limits<int>::max();

inline bool Covers(TImageSize size, int minWidth, int minHeight)
{
    return size.Width >= minWidth && size.Height >= minHeight;
}

// The smallest size with the picture's aspect that still covers minWidth x
// minHeight; the full size when that is no smaller. Rounded up, so the
// result never falls short of the need.
inline TImageSize CoveringSize(TImageSize full, int minWidth, int minHeight)
{
    const double scale = std::max(static_cast<double>(minWidth) / full.Width,
                                  static_cast<double>(minHeight) / full.Height);
    if (scale >= 1.0)
        return full;
    const int width = std::clamp(static_cast<int>(std::ceil(full.Width * scale)), 1, full.Width);
    const int height = std::clamp(static_cast<int>(std::ceil(full.Height * scale)), 1, full.Height);
    return {width, height};
}

} // namespace qx
