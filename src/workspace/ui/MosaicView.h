#pragma once

#include "imaging/MosaicPixels.h"
#include "imaging/TBitmap32.h"
#include "workspace/CellOutlines.h"
#include "workspace/MosaicPicture.h"
#include "workspace/ViewGeometry.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace qx {
class TqxProject07;
}

namespace qx::ui {

// The mosaic shown from the scroll origin at a zoom (1:1 until the user
// zooms), with the hover and selection frames of the cells drawn over it.
// The view never changes the mosaic it shows and paints only the visible
// part of it, wherever the pixels are held (a bitmap, or page files read
// through their cache); reduced views are drawn from halvings of the mosaic
// made on first need. Where the mosaic ends the view is white. GUI thread only.
class MosaicView final : public QWidget {
    Q_OBJECT
public:
    explicit MosaicView(QWidget* parent = nullptr);

    // Shows a bitmap the caller keeps alive and unchanged while shown (the
    // session's mosaic between jobs), with the cells of `project` framed.
    void ShowBitmap(const TBitmap32* bitmap, const TqxProject07* project);
    // Shows the mosaic pixels of a source the caller keeps alive while
    // shown (the session's mosaic, in memory or in pages), with the cells
    // of `project` framed.
    void ShowMosaic(TPixelSource* source, const TqxProject07* project);
    // Shows a picture the view keeps: what a running job hands over. No
    // cell frames are drawn over it.
    void ShowHandedOver(std::shared_ptr<const TBitmap32> picture);
    // The bitmap shown when the mosaic lies in memory, else null.
    const TBitmap32* ShownBitmap() const;
    // What the view shows; the overview shows the same.
    MosaicPicture& Picture() { return picture_; }

    // The origin in pixels of the zoomed mosaic (mosaic pixels at 1:1).
    TPoint ScrollOrigin() const { return origin_; }
    // The zoomed mosaic's size in view pixels: the scroll bars' ranges.
    int ContentWidth() const { return zoom_.ViewSize(MosaicWidth()); }
    int ContentHeight() const { return zoom_.ViewSize(MosaicHeight()); }
    // The part of the mosaic the last redraw showed, in mosaic pixels.
    TRect VisibleRect() const { return visible_; }

    // Stores the origin as given (the scroll bars' change events), or
    // clamped to the mosaic (panning), and redraws.
    void SetOriginFromScrollBar(Qt::Orientation axis, int position);
    void SetScrollOrigin(TPoint origin);
    // Scrolls the least that brings the mosaic rectangle into view.
    void ScrollToShow(const TRect& mosaicRect);
    void Redraw();
    // The interface timer's tick: repaints only the cell frames that
    // changed since the last paint (hover, selection, the pen's blink).
    void RefreshOutlines();
    void SetWindowActive(bool active) { windowActive_ = active; }
    // The mosaic's pixels in the rectangle changed: repaints only the part
    // of the view that shows it.
    void RedrawMosaicRect(const TRect& rect);
    // The one mapping from view pixels to mosaic pixels, through the zoom.
    TPoint MosaicPointAt(TPoint surfacePoint) const { return Mapping().MosaicPointAt(surfacePoint); }
    TViewMapping Mapping() const { return {origin_, zoom_}; }

    TViewZoom Zoom() const { return zoom_; }
    // The zoom follows the view's size (Fit to Window) until changed otherwise.
    bool Fitted() const { return fitted_; }
    // A mosaic is shown.
    bool HasPicture() const { return MosaicWidth() > 0 && MosaicHeight() > 0; }
    // Changes the zoom keeping the mosaic point under the surface point
    // `anchor` in place, as far as the clamp allows.
    void SetZoom(TViewZoom zoom, TPoint anchor);
    void ZoomIn();
    void ZoomOut();
    void ActualSize();
    // The whole mosaic in the view; it stays fitted as the view is resized
    // until the zoom is changed otherwise.
    void FitToWindow();
    // Scrolls so the mosaic point is in the middle of the view (clamped).
    void CentreOn(TPoint mosaicPoint);

signals:
    // The origin moved by panning; the scroll bars follow it.
    void ScrollOriginChanged(qx::TPoint origin);
    // A redraw showed a new visible rectangle or picture.
    void Redrawn();
    // The zoomed mosaic's size or the zoom changed (a new picture, a new
    // zoom, a fit): the scroll bars take the content size and the origin.
    void ExtentChanged();
    // The mouse moved over the mosaic point (any buttons held).
    void MouseOver(qx::TPoint mosaicPoint);
    // A left or middle button was released at the mosaic point: the cell
    // tool acts there.
    void ToolClick(qx::TPoint mosaicPoint);
    // An arrow key asks the cell cursor to move one cell that way: (dx, dy)
    // is (-1, 0), (1, 0), (0, -1) or (0, 1).
    void CellCursorMoved(int dx, int dy);
    // Enter, Return or Space: the cell tool acts on the cursor's cell.
    void CellCursorApplied();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int MosaicWidth() const { return picture_.Width(); }
    int MosaicHeight() const { return picture_.Height(); }
    void ShowSource(TPixelSource* source, const TqxProject07* project);
    // The mosaic's pixels in `rect` as a bitmap and the part of it to draw:
    // the bitmap in memory itself, or a copy read from the pages.
    std::pair<const TBitmap32*, TRect> LevelZeroPart(const TRect& rect);
    void PaintOutlines(class QPainter& painter);
    bool PenDottedNow() const;
    void PaintZoomed(QPainter& painter);
    TViewZoom CurrentFit() const { return FitZoom(width(), height(), MosaicWidth(), MosaicHeight()); }
    TPoint Centre() const { return {width() / 2, height() / 2}; }
    void ClampOrigin();
    void PaintFocusFrame(class QPainter& painter) const;

    std::shared_ptr<const TBitmap32> handedOver_;
    std::optional<TBitmapSource> bitmapSource_;
    MosaicPicture picture_;
    TBitmap32 partRead_;
    const TqxProject07* project_ = nullptr;
    TPoint origin_;
    TViewZoom zoom_ = kActualSize;
    bool fitted_ = false;
    TRect visible_;
    bool windowActive_ = false;
    // The frames the last paint drew, and with which pen.
    std::vector<TCellOutline> drawnOutlines_;
    bool drawnDotted_ = false;
    TPoint down_;
    TPoint originAtDown_;
};

} // namespace qx::ui
