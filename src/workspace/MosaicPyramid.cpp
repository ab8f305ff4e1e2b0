#include "workspace/MosaicPyramid.h"

#include <algorithm>

namespace qx {

namespace {

// Two channels at a time: the red and blue bytes (and then alpha and green)
// sit 16 bits apart, so four of them add up without carrying into the next.
TColor32 MeanOfFour(TColor32 a, TColor32 b, TColor32 c, TColor32 d)
{
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    constexpr std::uint32_t kHalf = 0x00020002u;
    const std::uint32_t low = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kHalf;
    const std::uint32_t high =
        ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) + ((d >> 8) & kLanes) + kHalf;
    return ((low >> 2) & kLanes) | (((high >> 2) & kLanes) << 8);
}

TRect Halved(const TRect& r)
{
    return {r.Left / 2, r.Top / 2, (r.Right + 1) / 2, (r.Bottom + 1) / 2};
}

TRect Clipped(const TRect& r, const TBitmap32& bitmap)
{
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bitmap.Width()),
            std::min(r.Bottom, bitmap.Height())};
}

} // namespace

void HalveRect(const TBitmap32& source, TBitmap32& half, const TRect& rect)
{
    const int lastX = source.Width() - 1;
    const int lastY = source.Height() - 1;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // Repeating the last row or column at an odd edge averages just
        // the pixels that are there.
        const TColor32* upper = source.ScanLine(2 * y);
        const TColor32* lower = source.ScanLine(std::min(2 * y + 1, lastY));
        TColor32* out = half.ScanLine(y);
        for (int x = rect.Left; x < rect.Right; ++x) {
            const int left = 2 * x;
            const int right = std::min(left + 1, lastX);
            out[x] = MeanOfFour(upper[left], upper[right], lower[left], lower[right]);
        }
    }
}

void MosaicPyramid::Build(const TBitmap32& mosaic)
{
    levels_.clear();
    const TBitmap32* above = &mosaic;
    while (above->Width() > kSmallestSide || above->Height() > kSmallestSide) {
        TBitmap32 half((above->Width() + 1) / 2, (above->Height() + 1) / 2);
        HalveRect(*above, half, {0, 0, half.Width(), half.Height()});
        levels_.push_back(std::move(half));
        above = &levels_.back();
    }
}

void MosaicPyramid::Update(const TBitmap32& mosaic, const TRect& changed)
{
    const TBitmap32* above = &mosaic;
    TRect rect = changed;
    for (TBitmap32& level : levels_) {
        rect = Clipped(Halved(rect), level);
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return;
        HalveRect(*above, level, rect);
        above = &level;
    }
}

} // namespace qx
