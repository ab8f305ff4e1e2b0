#include "workspace/ui/MosaicView.h"

#include "project/TqxProject07.h"
#include "workspace/CellOutlines.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qx::ui {

namespace {

// The visible part of the bitmap as a QImage over the bitmap's own pixels:
// ARGB words are Format_RGB32 (the alpha byte is ignored), so nothing is
// copied until the painter draws it.
QImage WrapRect(const TBitmap32& bitmap, const TRect& rect)
{
    const auto* first = reinterpret_cast<const uchar*>(bitmap.ScanLine(rect.Top) + rect.Left);
    return QImage(first, rect.Width(), rect.Height(), static_cast<qsizetype>(bitmap.Width()) * 4,
                  QImage::Format_RGB32);
}

TPoint PointOf(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

MosaicView::MosaicView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Mosaic view"));
}

void MosaicView::ShowBitmap(const TBitmap32* bitmap, const TqxProject07* project)
{
    handedOver_.reset();
    bitmap_ = bitmap;
    project_ = project;
    Redraw();
}

void MosaicView::ShowHandedOver(std::shared_ptr<const TBitmap32> picture)
{
    handedOver_ = std::move(picture);
    bitmap_ = handedOver_.get();
    project_ = nullptr;
    Redraw();
}

void MosaicView::SetOriginFromScrollBar(Qt::Orientation axis, int position)
{
    if (axis == Qt::Horizontal)
        origin_.X = ClampScrollAxis(position, width(), MosaicWidth());
    else
        origin_.Y = ClampScrollAxis(position, height(), MosaicHeight());
    Redraw();
}

void MosaicView::SetScrollOrigin(TPoint origin)
{
    origin_ = ClampScrollOrigin(origin, width(), height(), MosaicWidth(), MosaicHeight());
    emit ScrollOriginChanged(origin_);
    Redraw();
}

void MosaicView::ScrollToShow(const TRect& mosaicRect)
{
    SetScrollOrigin(OriginShowing(mosaicRect, origin_, width(), height(), MosaicWidth(), MosaicHeight()));
}

void MosaicView::Redraw()
{
    if (bitmap_ != nullptr && !bitmap_->Empty())
        visible_ = VisibleMosaicRect(origin_, width(), height(), MosaicWidth(), MosaicHeight());
    else
        visible_ = {};
    update();
    emit Redrawn();
}

void MosaicView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (bitmap_ == nullptr || visible_.Width() <= 0 || visible_.Height() <= 0)
        return;
    painter.drawImage(QPoint(0, 0), WrapRect(*bitmap_, visible_));
    PaintOutlines(painter);
    PaintFocusFrame(painter);
}

void MosaicView::PaintFocusFrame(QPainter& painter) const
{
    // The arrow keys move the cell cursor only while the view has the
    // keyboard; the frame tells the user where the keys go.
    if (!hasFocus())
        return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void MosaicView::PaintOutlines(QPainter& painter) const
{
    if (project_ == nullptr)
        return;
    const bool dotted = OutlinePenDotted(static_cast<std::uint64_t>(QDeadlineTimer::current().deadline()));
    for (const TCellOutline& outline : CollectCellOutlines(*project_, origin_, windowActive_)) {
        // 00BBGGRR $00FFFF is yellow, $00FF00 lime.
        const QColor colour = outline.Kind == TOutlineKind::Hovered ? QColor(255, 255, 0) : QColor(0, 255, 0);
        painter.setPen(QPen(colour, 1, dotted ? Qt::DotLine : Qt::SolidLine));
        const TRect& r = outline.Rect;
        // Drawn inside the frame: the last row and column belong to the cell.
        painter.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    }
}

void MosaicView::RedrawMosaicRect(const TRect& rect)
{
    update(QRect(rect.Left - origin_.X, rect.Top - origin_.Y, rect.Width(), rect.Height()));
}

void MosaicView::wheelEvent(QWheelEvent* event)
{
    // One notch (120 eighths of a degree) scrolls 120 pixels; Shift turns
    // the wheel sideways, as in other picture viewers.
    QPoint steps = event->angleDelta();
    if (event->modifiers() & Qt::ShiftModifier)
        steps = QPoint(steps.y(), steps.x());
    SetScrollOrigin({origin_.X - steps.x(), origin_.Y - steps.y()});
    event->accept();
}

void MosaicView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit CellCursorMoved(-1, 0);
        break;
    case Qt::Key_Right:
        emit CellCursorMoved(1, 0);
        break;
    case Qt::Key_Up:
        emit CellCursorMoved(0, -1);
        break;
    case Qt::Key_Down:
        emit CellCursorMoved(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit CellCursorApplied();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MosaicView::mousePressEvent(QMouseEvent* event)
{
    down_ = PointOf(event);
    originAtDown_ = origin_;
}

void MosaicView::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseOver(MosaicPointAt(PointOf(event)));
}

void MosaicView::mouseReleaseEvent(QMouseEvent* event)
{
    const TPoint up = PointOf(event);
    if (event->button() == Qt::RightButton) {
        // Panning happens on release only: nothing moves while dragging.
        SetScrollOrigin(PannedOrigin(originAtDown_, down_, up, width(), height(), MosaicWidth(), MosaicHeight()));
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)
        emit ToolClick(MosaicPointAt(up));
}

} // namespace qx::ui
