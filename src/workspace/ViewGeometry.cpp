/*
 * Works the mosaic view's arithmetic on exact fractions. Zooms are reduced numerator/denominator
 * pairs, and each conversion between mosaic, zoomed and overview pixels uses 64-bit products with
 * floor or ceiling division, so an edge maps to the same pixel from either side. The ladder
 * functions step through the halvings and the fitted zoom. The mapping functions turn view points
 * and rectangles into mosaic ones, and the scroll helpers clamp origins to the content.
 */
#include "workspace/ViewGeometry.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace qx {

namespace {

// C++ division truncates towards zero; this rounds towards minus infinity instead. For example, -7
// / 2 gives -4, not -3, so a negative position still maps to the pixel at its left. b must not be
// 0.
long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

long long CeilDiv(long long a, long long b)
{
    // Ceiling by negating around the floor: 7 / 2 gives -FloorDiv(-7, 2) = -(-4) = 4.
    return -FloorDiv(-a, b);
}

bool Below(TViewZoom a, TViewZoom b)
{
    // Compares the fractions by cross-multiplying, which holds for positive denominators such as
    // those on the ladder.
    return a.Numerator * b.Denominator < b.Numerator * a.Denominator;
}

// 1:64 up to 4:1 by doubling.
constexpr std::array<TViewZoom, 9> kLadder{{{1, 64}, {1, 32}, {1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}}};

} // namespace

long long TViewZoom::ToView(long long mosaic) const
{
    // At 1:4, mosaic pixel 10 begins at view pixel floor(10 / 4) = 2.
    return FloorDiv(mosaic * Numerator, Denominator);
}

long long TViewZoom::ToMosaic(long long view) const
{
    // At 1:4, view pixel 2 shows mosaic pixel 8.
    return FloorDiv(view * Denominator, Numerator);
}

long long TViewZoom::FirstViewPixel(long long mosaic) const
{
    // At 1:4, mosaic pixel 10 gives ceil(10 / 4) = 3. View pixel 3 shows mosaic pixel 12, the
    // first at or beyond 10, while view pixel 2 shows pixel 8.
    return CeilDiv(mosaic * Numerator, Denominator);
}

int TViewZoom::ViewSize(int mosaicSize) const
{
    if (mosaicSize <= 0)
        return 0;
    // A 10-pixel side at 1:64 floors to 0 and is raised to 1, so it stays visible.
    return static_cast<int>(std::max<long long>(1, ToView(mosaicSize)));
}

TViewZoom MakeZoom(long long numerator, long long denominator)
{
    const long long g = std::gcd(numerator, denominator);
    // gcd(0, 0) is 0, so 0 / 0 becomes 1:1 instead of a division by zero.
    return g == 0 ? kActualSize : TViewZoom{numerator / g, denominator / g};
}

TViewZoom FitZoom(int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    const TOverviewFit fit = FitOverview(cw, ch, mosaicWidth, mosaicHeight);
    // A zero fit means the mosaic or the view has no pixels.
    if (fit.Numerator == 0)
        return kActualSize;
    const TViewZoom zoom = MakeZoom(fit.Numerator, fit.Denominator);
    // A fit above 4:1, such as a tiny mosaic in a large view, is capped at kLargestZoom.
    return Below(kLargestZoom, zoom) ? kLargestZoom : zoom;
}

TViewZoom ZoomedIn(TViewZoom current, TViewZoom fit)
{
    TViewZoom next = current;
    // Keeps the smallest step above `current` that is not above 4:1. While `next` still equals
    // `current`, no step has been found yet.
    auto consider = [&](TViewZoom step) {
        if (Below(current, step) && !Below(kLargestZoom, step) && (next == current || Below(step, next)))
            next = step;
    };
    for (const TViewZoom& step : kLadder)
        consider(step);
    // The fit counts as one more step. For example, from 1:8 with a fit of 3:16, zooming in stops
    // at 3:16 before 1:4.
    consider(fit);
    return next;
}

TViewZoom ZoomedOut(TViewZoom current, TViewZoom fit)
{
    // The floor is the fit when it is below 1:1, else 1:1. So with a fit of 2:1, zooming out stops
    // at 1:1 and never reaches 1:64.
    const TViewZoom lowest = Below(fit, kActualSize) ? fit : kActualSize;
    TViewZoom next = current;
    auto consider = [&](TViewZoom step) {
        // Keeps the largest step below `current` that is not below `lowest`.
        if (Below(step, current) && !Below(step, lowest) && (next == current || Below(next, step)))
            next = step;
    };
    for (const TViewZoom& step : kLadder)
        consider(step);
    consider(fit);
    return next;
}

TPoint TViewMapping::MosaicPointAt(TPoint surfacePoint) const
{
    // The origin is in zoomed pixels, so the surface point is added to it before mapping back. The
    // sum is taken in 64 bits.
    return {static_cast<int>(Zoom.ToMosaic(static_cast<long long>(Origin.X) + surfacePoint.X)),
            static_cast<int>(Zoom.ToMosaic(static_cast<long long>(Origin.Y) + surfacePoint.Y))};
}

TRect TViewMapping::ViewRectOf(const TRect& r) const
{
    // Each edge becomes the first view pixel at or beyond it, less the origin, so the right and
    // bottom edges stay exclusive.
    const auto edge = [this](int mosaic, int origin) { return static_cast<int>(Zoom.FirstViewPixel(mosaic) - origin); };
    return {edge(r.Left, Origin.X), edge(r.Top, Origin.Y), edge(r.Right, Origin.X), edge(r.Bottom, Origin.Y)};
}

TRect VisibleMosaicRect(const TViewMapping& m, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    const TViewZoom& z = m.Zoom;
    const auto last = [&](int origin, int size, int side) {
        // The far edge rounds up so that a partly shown mosaic pixel counts, then is cut at the
        // mosaic's side. At 2:1 with origin 0 and a 101-pixel view, it is ceil(101 / 2) = 51.
        return static_cast<int>(
            std::min<long long>(CeilDiv((static_cast<long long>(origin) + size) * z.Denominator, z.Numerator), side));
    };
    return {static_cast<int>(z.ToMosaic(m.Origin.X)), static_cast<int>(z.ToMosaic(m.Origin.Y)),
            last(m.Origin.X, cw, mosaicWidth), last(m.Origin.Y, ch, mosaicHeight)};
}

TPoint ZoomedOrigin(const TViewMapping& from, TViewZoom to, TPoint anchor)
{
    // The anchored mosaic point as the exact fraction (origin + anchor) * D / N.
    const auto axis = [&](int origin, int a) {
        // The old mapping's point (origin + a) * D / N, taken to the new zoom by N' / D', is one
        // fraction that is floored once; the anchor is then subtracted. For example, from 1:1 with
        // origin 100 and anchor 50 to 2:1: 150 * 2 = 300, minus 50, gives origin 250.
        const long long numerator = (static_cast<long long>(origin) + a) * from.Zoom.Denominator * to.Numerator;
        const long long denominator = from.Zoom.Numerator * to.Denominator;
        return static_cast<int>(FloorDiv(numerator, denominator) - a);
    };
    return {axis(from.Origin.X, anchor.X), axis(from.Origin.Y, anchor.Y)};
}

int ClampScrollAxis(int position, int viewSize, int mosaicSize)
{
    // min is taken before max, so when the mosaic is smaller than the view the negative limit
    // gives way to 0.
    return std::max(0, std::min(position, mosaicSize - viewSize));
}

TPoint ClampScrollOrigin(TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    return {ClampScrollAxis(origin.X, cw, mosaicWidth), ClampScrollAxis(origin.Y, ch, mosaicHeight)};
}

TRect VisibleMosaicRect(TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    // This overload works in 1:1 pixels, so nothing is rounded.
    return {origin.X, origin.Y, std::min(origin.X + cw, mosaicWidth), std::min(origin.Y + ch, mosaicHeight)};
}

namespace {

int AxisShowing(int first, int end, int position, int viewSize)
{
    // A target wider than the view, or starting before the origin, puts its first pixel at the
    // origin.
    if (end - first > viewSize || first < position)
        return first;
    // A target ending past the view's far edge is brought in until its end meets that edge. For
    // example, 300..350 in a 200-pixel view at 0 gives 150.
    if (end > position + viewSize)
        return end - viewSize;
    return position;
}

} // namespace

TPoint OriginShowing(const TRect& target, TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    const TPoint shown{AxisShowing(target.Left, target.Right, origin.X, cw),
                       AxisShowing(target.Top, target.Bottom, origin.Y, ch)};
    // Each axis is chosen on its own, then both are clamped together.
    return ClampScrollOrigin(shown, cw, ch, mosaicWidth, mosaicHeight);
}

TPoint PannedOrigin(TPoint originAtDown, TPoint down, TPoint up, int cw, int ch, int mosaicWidth,
                    int mosaicHeight)
{
    // A drag 30 pixels to the right moves the origin 30 to the left.
    const TPoint moved{originAtDown.X - (up.X - down.X), originAtDown.Y - (up.Y - down.Y)};
    return ClampScrollOrigin(moved, cw, ch, mosaicWidth, mosaicHeight);
}

TPoint CentredOrigin(TPoint centre, TViewZoom zoom, int cw, int ch)
{
    // The centre's zoomed position less half the view; cw / 2 and ch / 2 truncate for odd sizes.
    return {static_cast<int>(zoom.ToView(centre.X) - cw / 2), static_cast<int>(zoom.ToView(centre.Y) - ch / 2)};
}

TOverviewFit FitOverview(int w, int h, int mosaicWidth, int mosaicHeight)
{
    if (mosaicWidth <= 0 || mosaicHeight <= 0 || w <= 0 || h <= 0)
        return {};
    TOverviewFit fit;
    // w / W <= h / H, compared without rounding.
    if (static_cast<long long>(w) * mosaicHeight <= static_cast<long long>(h) * mosaicWidth) {
        fit.Numerator = w;
        fit.Denominator = mosaicWidth;
    } else {
        fit.Numerator = h;
        fit.Denominator = mosaicHeight;
    }
    // The side the scale was taken from comes out as w or h exactly; the other is truncated. For
    // example, 400 x 400 for 4000 x 3000 gives 400 x 300.
    fit.Width = fit.Scaled(mosaicWidth);
    fit.Height = fit.Scaled(mosaicHeight);
    return fit;
}

TRect OverviewIndicator(const TRect& visible, const TOverviewFit& fit)
{
    // Each edge is truncated on its own, so the indicator's size may differ by a pixel from the
    // visible size times the scale.
    return {fit.Scaled(visible.Left), fit.Scaled(visible.Top), fit.Scaled(visible.Right), fit.Scaled(visible.Bottom)};
}

TPoint OverviewToMosaic(TPoint p, const TOverviewFit& fit)
{
    // A zero fit has no scale to divide by, so the origin is returned.
    if (fit.Numerator == 0)
        return {};
    return {static_cast<int>(FloorDiv(static_cast<long long>(p.X) * fit.Denominator, fit.Numerator)),
            static_cast<int>(FloorDiv(static_cast<long long>(p.Y) * fit.Denominator, fit.Numerator))};
}

} // namespace qx
