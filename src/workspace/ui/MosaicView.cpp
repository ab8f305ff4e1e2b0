/*
 * Shows a mosaic in a widget at any zoom and turns the mouse, the wheel and the keys into
 * scrolling, zooming and cell-cursor signals. A source is shown through picture_, which gives its
 * pixels and its halvings. origin_ and zoom_ form the mapping that every paint and hit test uses.
 * A change to either clamps the origin, emits the matching signals and calls Redraw, which works
 * out visible_ before the repaint. Painting draws level 0 at 1:1 and the nearest halving
 * otherwise, then the cell outlines and the focus frame on top.
 */
#include "workspace/ui/MosaicView.h"

#include "common/QuiltixError.h"
#include "project/TqxProject07.h"
#include "workspace/CellOutlines.h"

#include <algorithm>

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
    // The pointer starts at the rectangle's top-left pixel and the stride is the whole bitmap's
    // row, so the image reads only the rectangle. The bitmap must outlive the returned image.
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
    // paintEvent fills the whole widget itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive without a button held, so MouseOver follows the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Mosaic view"));
}

void MosaicView::ShowSource(TPixelSource* source, const TqxProject07* project)
{
    project_ = project;
    picture_.Show(source);
    partRead_ = TBitmap32();
    // The new source may be smaller than the old one, so the origin is clamped before the extent
    // is announced and the view is redrawn.
    ClampOrigin();
    emit ExtentChanged();
    Redraw();
}

void MosaicView::ShowBitmap(const TBitmap32* bitmap, const TqxProject07* project)
{
    // The old source is detached from picture_ before bitmapSource_ and handedOver_, which it may
    // refer to, are destroyed.
    picture_.Show(nullptr);
    handedOver_.reset();
    bitmapSource_.reset();
    if (bitmap != nullptr)
        bitmapSource_.emplace(*bitmap);
    ShowSource(bitmapSource_ ? &*bitmapSource_ : nullptr, project);
}

void MosaicView::ShowMosaic(TPixelSource* source, const TqxProject07* project)
{
    picture_.Show(nullptr);
    handedOver_.reset();
    bitmapSource_.reset();
    ShowSource(source, project);
}

void MosaicView::ShowHandedOver(std::shared_ptr<const TBitmap32> picture)
{
    // ShowBitmap resets handedOver_, so the pointer is stored only afterwards. It then keeps the
    // bitmap alive while bitmapSource_ wraps it.
    ShowBitmap(picture.get(), nullptr);
    handedOver_ = std::move(picture);
}

const TBitmap32* MosaicView::ShownBitmap() const
{
    // Null with no source, or with a source that has no whole bitmap.
    return picture_.Source() != nullptr ? picture_.Source()->Whole() : nullptr;
}

void MosaicView::ClampOrigin()
{
    origin_ = ClampScrollOrigin(origin_, width(), height(), ContentWidth(), ContentHeight());
}

void MosaicView::SetZoom(TViewZoom zoom, TPoint anchor)
{
    // Any zoom set here ends fit-to-window, even an unchanged one. FitToWindow and resizeEvent set
    // the flag again afterwards.
    fitted_ = false;
    if (zoom == zoom_)
        return;
    // The new origin is worked out from the old mapping, before zoom_ changes.
    const TPoint origin = ZoomedOrigin(Mapping(), zoom, anchor);
    zoom_ = zoom;
    origin_ = origin;
    ClampOrigin();
    emit ExtentChanged();
    emit ScrollOriginChanged(origin_);
    Redraw();
}

void MosaicView::ZoomIn()
{
    SetZoom(ZoomedIn(zoom_, CurrentFit()), Centre());
}

void MosaicView::ZoomOut()
{
    SetZoom(ZoomedOut(zoom_, CurrentFit()), Centre());
}

void MosaicView::ActualSize()
{
    SetZoom(kActualSize, Centre());
}

void MosaicView::FitToWindow()
{
    SetZoom(CurrentFit(), Centre());
    // SetZoom returns without signals when the zoom already equals the fit, so ExtentChanged is
    // emitted here after fitted_ is set.
    fitted_ = true;
    emit ExtentChanged();
}

void MosaicView::CentreOn(TPoint mosaicPoint)
{
    SetScrollOrigin(CentredOrigin(mosaicPoint, zoom_, width(), height()));
}

void MosaicView::SetOriginFromScrollBar(Qt::Orientation axis, int position)
{
    // Unlike SetScrollOrigin, this emits no ScrollOriginChanged.
    if (axis == Qt::Horizontal)
        origin_.X = ClampScrollAxis(position, width(), ContentWidth());
    else
        origin_.Y = ClampScrollAxis(position, height(), ContentHeight());
    Redraw();
}

void MosaicView::SetScrollOrigin(TPoint origin)
{
    origin_ = ClampScrollOrigin(origin, width(), height(), ContentWidth(), ContentHeight());
    emit ScrollOriginChanged(origin_);
    Redraw();
}

void MosaicView::ScrollToShow(const TRect& mosaicRect)
{
    // The origin lives in zoomed pixels, so the rectangle is taken there:
    // its view pixels, moved by the origin.
    const TRect inView = Mapping().ViewRectOf(mosaicRect);
    // At 1:2 with origin 100, a rectangle from mosaic x 400 starts at view x 200 - 100 = 100, and
    // 200 again in zoomed pixels.
    const TRect target{inView.Left + origin_.X, inView.Top + origin_.Y, inView.Right + origin_.X,
                       inView.Bottom + origin_.Y};
    SetScrollOrigin(OriginShowing(target, origin_, width(), height(), ContentWidth(), ContentHeight()));
}

void MosaicView::Redraw()
{
    // visible_ is in mosaic pixels. It is worked out here so that paintEvent and PaintZoomed read
    // the current mapping's rectangle.
    if (!picture_.Empty())
        visible_ = VisibleMosaicRect(Mapping(), width(), height(), MosaicWidth(), MosaicHeight());
    else
        visible_ = {};
    update();
    emit Redrawn();
}

void MosaicView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (picture_.Empty() || visible_.Width() <= 0 || visible_.Height() <= 0) {
        // Nothing drawn means no outlines drawn, so the next RefreshOutlines compares against an
        // empty list.
        drawnOutlines_.clear();
        return;
    }
    try {
        if (zoom_ == kActualSize) {
            // At 1:1, visible_ starts at the origin, so it lands on the widget from (0, 0) one
            // pixel to one pixel.
            const auto [bitmap, part] = LevelZeroPart(visible_);
            painter.drawImage(QPoint(0, 0), WrapRect(*bitmap, part));
        } else {
            PaintZoomed(painter);
        }
    } catch (const QuiltixError&) {
        // A page file gone since the mosaic was opened: the view stays
        // white where it would be, and the tools report the fault.
    }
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

std::pair<const TBitmap32*, TRect> MosaicView::LevelZeroPart(const TRect& rect)
{
    // A source with a whole bitmap is drawn from it in place. For a paged source the rectangle is
    // copied into partRead_, and the returned rectangle is relative to that copy.
    if (const TBitmap32* whole = picture_.Source()->Whole())
        return {whole, rect};
    picture_.Source()->CopyRect(rect, partRead_);
    return {&partRead_, {0, 0, rect.Width(), rect.Height()}};
}

void MosaicView::PaintZoomed(QPainter& painter)
{
    // Reduced views start from the smallest halving that still has at
    // least one pixel per view pixel, so the painter never shrinks by more
    // than half and the cost follows the view's size, not the mosaic's.
    int level = 0;
    // Only reductions use halvings; enlargements draw from level 0.
    if (zoom_.Numerator < zoom_.Denominator) {
        const MosaicPyramid& halvings = picture_.Halvings();
        // The level rises while N * 2^(level+1) <= D, that is, while the next halving still has a
        // pixel or more per view pixel, and never past the levels held. 1:8 stops at level 3, and
        // 3:16 at level 2 (12 <= 16, 24 > 16).
        while (level < halvings.Levels() && (zoom_.Numerator << (level + 1)) <= zoom_.Denominator)
            ++level;
    }
    const int step = 1 << level;
    const int levelWidth = level == 0 ? MosaicWidth() : picture_.Halvings().Level(level).Width();
    const int levelHeight = level == 0 ? MosaicHeight() : picture_.Halvings().Level(level).Height();
    // visible_ divided by 2^level, with the far edges rounded up so that a partly covered halving
    // pixel is drawn, then cut at the level's sides.
    const TRect part{visible_.Left / step, visible_.Top / step, std::min((visible_.Right + step - 1) / step, levelWidth),
                     std::min((visible_.Bottom + step - 1) / step, levelHeight)};
    if (part.Width() <= 0 || part.Height() <= 0)
        return;
    const auto [source, drawn] =
        level == 0 ? LevelZeroPart(part) : std::pair<const TBitmap32*, TRect>{&picture_.Halvings().Level(level), part};
    const TRect target =
        Mapping().ViewRectOf({part.Left * step, part.Top * step, part.Right * step, part.Bottom * step});
    // When N * 2^level equals D, the halving is exactly the view's scale (1:8 at level 3) and is
    // drawn unscaled.
    if ((zoom_.Numerator << level) == zoom_.Denominator) {
        painter.drawImage(QPoint(target.Left, target.Top), WrapRect(*source, drawn));
        return;
    }
    // Enlarged pixels stay sharp squares; reductions are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_.Numerator < zoom_.Denominator);
    painter.drawImage(QRect(target.Left, target.Top, target.Width(), target.Height()), WrapRect(*source, drawn));
    // The hint is reset so the outlines and the frame drawn next are not smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool MosaicView::PenDottedNow() const
{
    // Whether the outline pen is dotted is derived from the current time.
    return OutlinePenDotted(static_cast<std::uint64_t>(QDeadlineTimer::current().deadline()));
}

void MosaicView::RefreshOutlines()
{
    std::vector<TCellOutline> now;
    if (project_ != nullptr && !picture_.Empty())
        now = CollectCellOutlines(*project_, origin_, windowActive_, zoom_);
    // Only the areas whose outlines or pen style changed since the last paint are repainted.
    // PaintOutlines records drawnOutlines_ and drawnDotted_ for this comparison.
    for (const TRect& r : ChangedOutlineAreas(drawnOutlines_, drawnDotted_, now, PenDottedNow()))
        update(r.Left, r.Top, r.Width(), r.Height());
}

void MosaicView::PaintOutlines(QPainter& painter)
{
    // Cleared first, so a view without a project counts as having drawn no outlines.
    drawnOutlines_.clear();
    if (project_ == nullptr)
        return;
    const bool dotted = PenDottedNow();
    drawnDotted_ = dotted;
    drawnOutlines_ = CollectCellOutlines(*project_, origin_, windowActive_, zoom_);
    for (const TCellOutline& outline : drawnOutlines_) {
        // 00BBGGRR $00FFFF is yellow, $00FF00 lime.
        const QColor colour = outline.Kind == TOutlineKind::Hovered ? QColor(255, 255, 0) : QColor(0, 255, 0);
        painter.setPen(QPen(colour, 1, dotted ? Qt::DotLine : Qt::SolidLine));
        const TRect& r = outline.Rect;
        // Drawn inside the frame: the last row and column belong to the cell.
        painter.drawRect(r.Left, r.Top, std::max(r.Width() - 1, 0), std::max(r.Height() - 1, 0));
    }
}

void MosaicView::RedrawMosaicRect(const TRect& rect)
{
    // The halvings are brought up to date for the changed rectangle before the repaint, so reduced
    // views show the new pixels.
    picture_.PixelsChanged(rect);
    const TRect r = Mapping().ViewRectOf(rect);
    // A smoothed reduction reaches a pixel beyond the rectangle's edges.
    const int margin = zoom_ == kActualSize ? 0 : 2;
    update(QRect(r.Left - margin, r.Top - margin, r.Width() + 2 * margin, r.Height() + 2 * margin));
}

void MosaicView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const QPoint at = event->position().toPoint();
        // Only the sign of the wheel's turn is used, so each event moves one ladder step whatever
        // its size.
        const int notches = event->angleDelta().y();
        if (notches != 0) {
            const TViewZoom fit = CurrentFit();
            // The mosaic point under the mouse stays where it is while the zoom changes.
            SetZoom(notches > 0 ? ZoomedIn(zoom_, fit) : ZoomedOut(zoom_, fit), {at.x(), at.y()});
        }
        event->accept();
        return;
    }
    // One notch (120 eighths of a degree) scrolls 120 pixels; Shift turns
    // the wheel sideways, as in other picture viewers.
    QPoint steps = event->angleDelta();
    if (event->modifiers() & Qt::ShiftModifier)
        steps = QPoint(steps.y(), steps.x());
    // The delta is subtracted, so a wheel turned forward (positive y) scrolls up.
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
    case Qt::Key_PageUp:
        // Page Up and Page Down scroll vertically by one view height, clamped.
        SetScrollOrigin({origin_.X, origin_.Y - height()});
        break;
    case Qt::Key_PageDown:
        SetScrollOrigin({origin_.X, origin_.Y + height()});
        break;
    default:
        // Other keys go to QWidget's handler, which passes them on.
        QWidget::keyPressEvent(event);
    }
}

void MosaicView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In fit mode the fit is worked out again for the new size. fitted_ is set again because
    // SetZoom clears it.
    if (fitted_ && picture_.Source() != nullptr) {
        SetZoom(CurrentFit(), Centre());
        fitted_ = true;
    }
}

void MosaicView::mousePressEvent(QMouseEvent* event)
{
    down_ = PointOf(event);
    // The press only records where it happened and the origin at that time; the release decides
    // what happens.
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
        SetScrollOrigin(PannedOrigin(originAtDown_, down_, up, width(), height(), ContentWidth(), ContentHeight()));
        return;
    }
    // Left and middle clicks are both tool clicks, reported on release with the mosaic point under
    // the mouse.
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)
        emit ToolClick(MosaicPointAt(up));
}

} // namespace qx::ui
