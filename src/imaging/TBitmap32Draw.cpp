/*
 * Draws one bitmap onto another, scaled or not, and builds scaled copies. StretchDraw clips the
 * destination, resamples only the visible region through ResampleRegion, which hands back one row
 * at a time, and lays each row with CombineRow by the source's draw mode. With point alpha, each
 * row's filtered alpha is first replaced by the unfiltered source alpha under each pixel centre.
 * StretchedTo runs the same resampling into a new bitmap, and DrawFrom passes unscaled rows
 * through CombineRow.
 */
#include "imaging/Resampler.h"
#include "imaging/TBitmap32.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qx {
namespace {

TRect Intersection(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

bool HasArea(const TRect& r)
{
    return r.Width() > 0 && r.Height() > 0;
}

// The source index under the centre of destination pixel i when
// sourceLength pixels are stretched over destLength.
int CentreSample(int i, int destLength, int sourceLength)
{
    // Computed in 64 bits, so (2i + 1) * sourceLength cannot overflow; pixel i = 3 of 4 over 10
    // source pixels gives 7 * 10 / 8 = 8.
    const std::int64_t twice = 2 * static_cast<std::int64_t>(i) + 1;
    return static_cast<int>(twice * sourceLength / (2 * static_cast<std::int64_t>(destLength)));
}

} // namespace

void TBitmap32::CombineRow(const TColor32* pixels, int count, int x, int y, TDrawMode mode,
                           unsigned masterAlpha)
{
    TColor32* out = ScanLine(y) + x;
    // Opaque mode copies all four channels, alpha included.
    if (mode == TDrawMode::Opaque) {
        std::copy(pixels, pixels + count, out);
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i] = BlendPixel(pixels[i], out[i], masterAlpha);
}

void TBitmap32::StretchDrawFrom(const TBitmap32& source, const TRect& dest)
{
    StretchDraw(source, dest, false);
}

void TBitmap32::StretchDrawShapeFrom(const TBitmap32& source, const TRect& dest)
{
    StretchDraw(source, dest, true);
}

void TBitmap32::StretchDraw(const TBitmap32& source, const TRect& dest, bool pointAlpha)
{
    // Drawing from a copy keeps rows written early from being read back as source for later rows.
    if (&source == this) {
        const TBitmap32 copy = source;
        StretchDraw(copy, dest, pointAlpha);
        return;
    }
    const TRect visible = Intersection(dest, {0, 0, width_, height_});
    if (source.Empty() || !HasArea(visible))
        return;
    if (dest.Width() == source.Width() && dest.Height() == source.Height()) {
        DrawFrom(source, dest.Left, dest.Top);
        return;
    }
    // The visible part in dest's own coordinates: a dest starting at x = -5 gives region.Left 5,
    // so only the visible pixels are resampled.
    const TRect region{visible.Left - dest.Left, visible.Top - dest.Top, visible.Right - dest.Left,
                       visible.Bottom - dest.Top};
    std::vector<TColor32> shaped(pointAlpha ? static_cast<std::size_t>(region.Width()) : 0);
    ResampleRegion(source, source.Resampler, dest.Width(), dest.Height(), region,
                   [&](int row, const TColor32* pixels) {
                       if (pointAlpha) {
                           // Row and column are offset by the region's corner, so the sample is
                           // the one under the pixel's centre in the whole dest.
                           const TColor32* under = source.ScanLine(
                               CentreSample(region.Top + row, dest.Height(), source.Height()));
                           for (int i = 0; i < region.Width(); ++i)
                               shaped[static_cast<std::size_t>(i)] =
                                   (pixels[i] & 0x00FFFFFF) |
                                   (under[CentreSample(region.Left + i, dest.Width(), source.Width())] & 0xFF000000);
                           pixels = shaped.data();
                       }
                       // row counts from the region's top, so it is offset by visible.Top.
                       CombineRow(pixels, visible.Width(), visible.Left, visible.Top + row, source.DrawMode,
                                  source.MasterAlpha);
                   });
}

TBitmap32 TBitmap32::StretchedTo(int width, int height, bool pointAlpha) const
{
    TBitmap32 result;
    if (width == width_ && height == height_)
        result = *this;
    else if (!Empty() && width > 0 && height > 0) {
        result.SetSize(width, height);
        ResampleRegion(*this, Resampler, width, height, {0, 0, width, height},
                       [&](int row, const TColor32* pixels) {
                           TColor32* out = result.ScanLine(row);
                           std::copy_n(pixels, width, out);
                           if (!pointAlpha)
                               return;
                           const TColor32* under = ScanLine(CentreSample(row, height, height_));
                           for (int i = 0; i < width; ++i)
                               out[i] = (out[i] & 0x00FFFFFF) | (under[CentreSample(i, width, width_)] & 0xFF000000);
                       });
    }
    // Settings are carried over in every branch, including the empty result for an empty bitmap or
    // a non-positive size.
    result.Resampler = Resampler;
    result.DrawMode = DrawMode;
    result.MasterAlpha = MasterAlpha;
    result.OuterColor = OuterColor;
    return result;
}

void TBitmap32::DrawFrom(const TBitmap32& source, int x, int y)
{
    if (&source == this) {
        const TBitmap32 copy = source;
        DrawFrom(copy, x, y);
        return;
    }
    const TRect visible = Intersection({x, y, x + source.Width(), y + source.Height()}, {0, 0, width_, height_});
    if (!HasArea(visible))
        return;
    for (int row = visible.Top; row < visible.Bottom; ++row)
        CombineRow(source.ScanLine(row - y) + (visible.Left - x), visible.Width(), visible.Left, row,
                   source.DrawMode, source.MasterAlpha);
}

} // namespace qx
