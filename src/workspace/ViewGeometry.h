#pragma once

#include "imaging/TBitmap32.h"

namespace qx {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// The mosaic view's arithmetic. At 1:1 the scroll origin is the mosaic pixel
// at the view's top-left corner; at other zooms it is the pixel of the
// zoomed mosaic there. The view is cw x ch pixels.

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

// How many view pixels show how many mosaic pixels: Numerator / Denominator,
// kept as a fraction so that the fitted zoom maps the mosaic's far edge
// exactly onto the window's. Always in lowest terms, so equal zooms compare
// equal.
struct TViewZoom {
    long long Numerator = 1;
    long long Denominator = 1;

    bool operator==(const TViewZoom&) const = default;
    double Scale() const { return static_cast<double>(Numerator) / static_cast<double>(Denominator); }
    // The view pixel where mosaic pixel `mosaic` begins (rounded down).
    long long ToView(long long mosaic) const;
    // The mosaic pixel that view pixel `view` shows (rounded down).
    long long ToMosaic(long long view) const;
    // The first view pixel that shows mosaic pixel `mosaic` or one beyond
    // it: a rectangle's edges mapped this way frame exactly the view pixels
    // that ToMosaic maps into the rectangle.
    long long FirstViewPixel(long long mosaic) const;
    // The view pixels a mosaic side of `mosaicSize` takes: at least one
    // for a side of one pixel or more.
    int ViewSize(int mosaicSize) const;
};

// The zoom's bounds: the ladder's steps are the halvings from 4:1 down to
// 1:64, and the fitted zoom between them.
inline constexpr TViewZoom kActualSize{1, 1};
inline constexpr TViewZoom kLargestZoom{4, 1};
inline constexpr TViewZoom kSmallestStep{1, 64};

TViewZoom MakeZoom(long long numerator, long long denominator);
// The whole mosaic in a cw x ch view (the smaller of cw / W and ch / H),
// never above 4:1; 1:1 for a mosaic or view without pixels.
TViewZoom FitZoom(int cw, int ch, int mosaicWidth, int mosaicHeight);
// The next step of the ladder (the halvings and `fit`) above `current`, up
// to 4:1; `current` itself at the top.
TViewZoom ZoomedIn(TViewZoom current, TViewZoom fit);
// The next step below `current`, down to the smaller of `fit` and 1:1 (so
// the whole mosaic and the actual size are both always reachable);
// `current` itself at the bottom.
TViewZoom ZoomedOut(TViewZoom current, TViewZoom fit);

// Where the view stands: the scroll origin in zoomed-mosaic pixels and the
// zoom. Every hit test maps view pixels to mosaic pixels through it.
struct TViewMapping {
    TPoint Origin;
    TViewZoom Zoom;

    TPoint MosaicPointAt(TPoint surfacePoint) const;
    // A mosaic rectangle in view pixels: the view pixels whose mosaic point
    // lies in it.
    TRect ViewRectOf(const TRect& mosaicRect) const;
};

// The mosaic pixels a cw x ch view shows, cut at the mosaic's right and
// bottom edges; a partly shown pixel counts.
TRect VisibleMosaicRect(const TViewMapping& mapping, int cw, int ch, int mosaicWidth, int mosaicHeight);

// The origin at zoom `to` that keeps the mosaic point under the surface
// point `anchor` where it is (not yet clamped).
TPoint ZoomedOrigin(const TViewMapping& from, TViewZoom to, TPoint anchor);

// The origin that puts mosaic point `centre` in the middle of a cw x ch
// view at `zoom` (not yet clamped).
TPoint CentredOrigin(TPoint centre, TViewZoom zoom, int cw, int ch);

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

// The mosaic point an overview pixel shows: the pixel divided by the
// scale, truncated.
TPoint OverviewToMosaic(TPoint overviewPoint, const TOverviewFit& fit);

} // namespace qx
