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

// The pixels of `half` within `rect` from `part`, which holds the pixels of
// a source of sourceWidth x sourceHeight from its point (left, top) on.
void HalveFromPart(const TBitmap32& part, int left, int top, int sourceWidth, int sourceHeight, TBitmap32& half,
                   const TRect& rect)
{
    const int lastX = sourceWidth - 1;
    const int lastY = sourceHeight - 1;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // Repeating the last row or column at an odd edge averages just
        // the pixels that are there.
        const TColor32* upper = part.ScanLine(2 * y - top);
        const TColor32* lower = part.ScanLine(std::min(2 * y + 1, lastY) - top);
        TColor32* out = half.ScanLine(y);
        for (int x = rect.Left; x < rect.Right; ++x) {
            const int l = 2 * x - left;
            const int r = std::min(2 * x + 1, lastX) - left;
            out[x] = MeanOfFour(upper[l], upper[r], lower[l], lower[r]);
        }
    }
}

// Level 1 pixels within `rect` straight from the source: from the bitmap
// when it is in memory, else from a copy of just the source rows and
// columns they need.
void HalveSource(TPixelSource& source, TBitmap32& half, const TRect& rect)
{
    if (const TBitmap32* whole = source.Whole()) {
        HalveRect(*whole, half, rect);
        return;
    }
    const TRect needed{2 * rect.Left, 2 * rect.Top, std::min(2 * rect.Right, source.Width()),
                       std::min(2 * rect.Bottom, source.Height())};
    TBitmap32 part;
    source.CopyRect(needed, part);
    HalveFromPart(part, needed.Left, needed.Top, source.Width(), source.Height(), half, rect);
}

} // namespace

void HalveRect(const TBitmap32& source, TBitmap32& half, const TRect& rect)
{
    HalveFromPart(source, 0, 0, source.Width(), source.Height(), half, rect);
}

void MosaicPyramid::Build(const TBitmap32& mosaic)
{
    TBitmapSource source(mosaic);
    Build(source);
}

void MosaicPyramid::Build(TPixelSource& mosaic)
{
    levels_.clear();
    if (mosaic.Width() <= kSmallestSide && mosaic.Height() <= kSmallestSide)
        return;
    TBitmap32 first((mosaic.Width() + 1) / 2, (mosaic.Height() + 1) / 2);
    // Block by block, so each page of a mosaic in pages is read once; a
    // half pixel over a block's odd edge is made with the later block.
    const TImageSize block = mosaic.Block();
    const auto halfEdge = [](int edge, int length, int halfLength) {
        return edge >= length ? halfLength : edge / 2;
    };
    for (int y = 0; y < mosaic.Height(); y += block.Height) {
        const int top = halfEdge(y, mosaic.Height(), first.Height());
        const int bottom = halfEdge(y + block.Height, mosaic.Height(), first.Height());
        for (int x = 0; x < mosaic.Width(); x += block.Width) {
            const int left = halfEdge(x, mosaic.Width(), first.Width());
            const int right = halfEdge(x + block.Width, mosaic.Width(), first.Width());
            for (int band = top; band < bottom; band += kBandRows)
                HalveSource(mosaic, first, {left, band, right, std::min(band + kBandRows, bottom)});
        }
    }
    levels_.push_back(std::move(first));
    while (levels_.back().Width() > kSmallestSide || levels_.back().Height() > kSmallestSide) {
        const TBitmap32& above = levels_.back();
        TBitmap32 half((above.Width() + 1) / 2, (above.Height() + 1) / 2);
        HalveRect(above, half, {0, 0, half.Width(), half.Height()});
        levels_.push_back(std::move(half));
    }
}

void MosaicPyramid::Update(const TBitmap32& mosaic, const TRect& changed)
{
    TBitmapSource source(mosaic);
    Update(source, changed);
}

void MosaicPyramid::Update(TPixelSource& mosaic, const TRect& changed)
{
    TRect rect = changed;
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        TBitmap32& level = levels_[k];
        rect = Clipped(Halved(rect), level);
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return;
        if (k == 0)
            HalveSource(mosaic, level, rect);
        else
            HalveRect(levels_[k - 1], level, rect);
    }
}

} // namespace qx
