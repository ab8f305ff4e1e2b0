#include "workspace/ViewGeometry.h"

#include <algorithm>

namespace qx {

int ClampScrollAxis(int position, int viewSize, int mosaicSize)
{
    return std::max(0, std::min(position, mosaicSize - viewSize));
}

TPoint ClampScrollOrigin(TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    return {ClampScrollAxis(origin.X, cw, mosaicWidth), ClampScrollAxis(origin.Y, ch, mosaicHeight)};
}

TRect VisibleMosaicRect(TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    return {origin.X, origin.Y, std::min(origin.X + cw, mosaicWidth), std::min(origin.Y + ch, mosaicHeight)};
}

namespace {

int AxisShowing(int first, int end, int position, int viewSize)
{
    if (end - first > viewSize || first < position)
        return first;
    if (end > position + viewSize)
        return end - viewSize;
    return position;
}

} // namespace

TPoint OriginShowing(const TRect& target, TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight)
{
    const TPoint shown{AxisShowing(target.Left, target.Right, origin.X, cw),
                       AxisShowing(target.Top, target.Bottom, origin.Y, ch)};
    return ClampScrollOrigin(shown, cw, ch, mosaicWidth, mosaicHeight);
}

TPoint PannedOrigin(TPoint originAtDown, TPoint down, TPoint up, int cw, int ch, int mosaicWidth,
                    int mosaicHeight)
{
    const TPoint moved{originAtDown.X - (up.X - down.X), originAtDown.Y - (up.Y - down.Y)};
    return ClampScrollOrigin(moved, cw, ch, mosaicWidth, mosaicHeight);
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
    fit.Width = fit.Scaled(mosaicWidth);
    fit.Height = fit.Scaled(mosaicHeight);
    return fit;
}

TRect OverviewIndicator(const TRect& visible, const TOverviewFit& fit)
{
    return {fit.Scaled(visible.Left), fit.Scaled(visible.Top), fit.Scaled(visible.Right), fit.Scaled(visible.Bottom)};
}

} // namespace qx
