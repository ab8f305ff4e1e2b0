#pragma once

#include "imaging/TBitmap32.h"

namespace qx {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// The 1:1 mosaic view's arithmetic: the scroll origin is the mosaic pixel at
// the view's top-left corner; the view is cw x ch pixels.

// One axis of the scroll origin kept inside the mosaic: at most
// mosaicSize - viewSize, and never below 0 (a mosaic smaller than the view
// sits at 0).
int ClampScrollAxis(int position, int viewSize, int mosaicSize);
TPoint ClampScrollOrigin(TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight);

// The part of the mosaic a view at `origin` shows, cut at the mosaic's
// right and bottom edges.
TRect VisibleMosaicRect(TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight);

// The origin that brings `target` into a view of cw x ch mosaic pixels by
// the least scroll: an axis already showing the target keeps its origin,
// and a target larger than the view shows its left or top part. Clamped
// like ClampScrollOrigin.
TPoint OriginShowing(const TRect& target, TPoint origin, int cw, int ch, int mosaicWidth, int mosaicHeight);

// Right-button panning: the origin at the button's down moves against the
// mouse's travel from down to up (the mosaic follows the mouse), clamped.
TPoint PannedOrigin(TPoint originAtDown, TPoint down, TPoint up, int cw, int ch, int mosaicWidth,
                    int mosaicHeight);

// The whole mosaic shrunk into a w x h picture, aspect kept. The scale is
// kept as the fraction Numerator / Denominator so that truncated products
// are exact (307 / 4000 times 4000 is 307, not 306.99...).
struct TOverviewFit {
    long long Numerator = 0;
    long long Denominator = 1;
    int Width = 0;
    int Height = 0;

    double Scale() const { return static_cast<double>(Numerator) / static_cast<double>(Denominator); }
    // v times the scale, truncated towards zero.
    int Scaled(int v) const { return static_cast<int>(v * Numerator / Denominator); }
};

// Scale is the smaller of w / W and h / H; the sides are truncated. A
// mosaic or picture without pixels gives a zero fit.
TOverviewFit FitOverview(int w, int h, int mosaicWidth, int mosaicHeight);

// The view's visible rectangle in overview pixels: every coordinate times
// the scale, truncated.
TRect OverviewIndicator(const TRect& visible, const TOverviewFit& fit);

} // namespace qx
