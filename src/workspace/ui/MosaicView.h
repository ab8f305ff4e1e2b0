#pragma once

#include "imaging/TBitmap32.h"
#include "workspace/ViewGeometry.h"

#include <QWidget>

#include <memory>

namespace qx {
class TqxProject07;
}

namespace qx::ui {

// The mosaic shown 1:1 from the scroll origin, with the hover and selection
// frames of the cells drawn over it. The view never changes the bitmap it
// shows and paints only the visible part of it; where the mosaic ends the
// view is white. GUI thread only.
class MosaicView final : public QWidget {
    Q_OBJECT
public:
    explicit MosaicView(QWidget* parent = nullptr);

    // Shows a bitmap the caller keeps alive and unchanged while shown (the
    // session's mosaic between jobs), with the cells of `project` framed.
    void ShowBitmap(const TBitmap32* bitmap, const TqxProject07* project);
    // Shows a picture the view keeps: what a running job hands over. No
    // cell frames are drawn over it.
    void ShowHandedOver(std::shared_ptr<const TBitmap32> picture);
    const TBitmap32* ShownBitmap() const { return bitmap_; }

    TPoint ScrollOrigin() const { return origin_; }
    // The part of the mosaic the last redraw showed, in mosaic pixels.
    TRect VisibleRect() const { return visible_; }

    // Stores the origin as given (the scroll bars' change events), or
    // clamped to the mosaic (panning), and redraws.
    void SetOriginFromScrollBar(Qt::Orientation axis, int position);
    void SetScrollOrigin(TPoint origin);
    // Scrolls the least that brings the mosaic rectangle into view.
    void ScrollToShow(const TRect& mosaicRect);
    void Redraw();
    void SetWindowActive(bool active) { windowActive_ = active; }
    // Repaints only the part of the view that shows the mosaic rectangle.
    void RedrawMosaicRect(const TRect& rect);
    TPoint MosaicPointAt(TPoint surfacePoint) const
    {
        return {origin_.X + surfacePoint.X, origin_.Y + surfacePoint.Y};
    }

signals:
    // The origin moved by panning; the scroll bars follow it.
    void ScrollOriginChanged(qx::TPoint origin);
    // A redraw showed a new visible rectangle or picture.
    void Redrawn();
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

private:
    int MosaicWidth() const { return bitmap_ != nullptr ? bitmap_->Width() : 0; }
    int MosaicHeight() const { return bitmap_ != nullptr ? bitmap_->Height() : 0; }
    void PaintOutlines(class QPainter& painter) const;
    void PaintFocusFrame(class QPainter& painter) const;

    const TBitmap32* bitmap_ = nullptr;
    std::shared_ptr<const TBitmap32> handedOver_;
    const TqxProject07* project_ = nullptr;
    TPoint origin_;
    TRect visible_;
    bool windowActive_ = false;
    TPoint down_;
    TPoint originAtDown_;
};

} // namespace qx::ui
