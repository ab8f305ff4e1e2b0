/*
 * Builds the overview tool window: a colour button and an Indicator check box over an
 * OverviewPicture that holds a shrunk copy of the mosaic and frames the part the view shows. The
 * copy is remade by Shrink when the mosaic, its pixels or the picture's size change, but only
 * while visible; showing the window shrinks again to catch up. Left clicks and drags in the
 * picture map back to mosaic points through the same fit and leave as Pointed, which the window
 * passes on as MoveViewTo.
 */
#include "workspace/ui/Tfoverview.h"

#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "common/QuiltixError.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx::ui {

// A tool window of the main window floats above it, without covering the
// boxes and dialogs of the program.
Tfoverview::Tfoverview(UserInteraction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Tool), interaction_(interaction)
{
    setWindowTitle(QStringLiteral("OverView"));
    auto* top = new QWidget(this);
    top->setMinimumHeight(41);
    Button1 = new QPushButton(QStringLiteral("change indicator color"), top);
    Button1->setAccessibleName(Button1->text());
    cbindicator = new QCheckBox(QStringLiteral("Indicator"), top);
    cbindicator->setAccessibleName(cbindicator->text());
    cbindicator->setChecked(true);
    auto* row = new QHBoxLayout(top);
    row->addWidget(Button1);
    row->addWidget(cbindicator);
    row->addStretch(1);
    Image1 = new OverviewPicture(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    column->addWidget(Image1, 1);
    resize(315, 323);
    CentreOnScreen(*this);
    connect(Button1, &QPushButton::clicked, this, &Tfoverview::Button1Click);
    // Signal to signal: each picture point is emitted again as MoveViewTo.
    connect(Image1, &OverviewPicture::Pointed, this, &Tfoverview::MoveViewTo);
    // Toggling the box keeps the current colour and only shows or hides the frame.
    connect(cbindicator, &QCheckBox::toggled, this,
            [this](bool on) { Image1->SetIndicator(on, Image1->IndicatorColour()); });
}

void Tfoverview::SetMosaic(MosaicPicture* mosaic)
{
    Image1->SetMosaic(mosaic);
}

void Tfoverview::SetVisibleRect(const TRect& visible)
{
    Image1->SetVisibleRect(visible);
}

void Tfoverview::MosaicPixelsChanged()
{
    // A hidden window skips the work; showEvent shrinks when it next appears.
    if (isVisible())
        Image1->Shrink();
}

void Tfoverview::Button1Click()
{
    // A cancelled dialog changes nothing and refreshes nothing.
    if (const auto colour = interaction_.ChooseColor(this, Image1->IndicatorColour()))
        Image1->SetIndicator(cbindicator->isChecked(), *colour);
}

void Tfoverview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up with any mosaic, pixel or size change skipped while hidden.
    Image1->Shrink();
}

OverviewPicture::OverviewPicture(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("OverView"));
    setMinimumSize(64, 64);
}

void OverviewPicture::SetMosaic(MosaicPicture* mosaic)
{
    mosaic_ = mosaic;
    // Shrinking a big mosaic takes a moment: a hidden overview waits until
    // it is shown.
    if (isVisible())
        Shrink();
    else
        shrunk_.SetSize(0, 0);
}

void OverviewPicture::Shrink()
{
    // Without a mosaic the size is 0 by 0; ShrinkInto is reached only when the shrunk bitmap has a
    // size.
    const int w = mosaic_ != nullptr ? mosaic_->Width() : 0;
    const int h = mosaic_ != nullptr ? mosaic_->Height() : 0;
    fit_ = FitOverview(width(), height(), w, h);
    shrunk_.SetSize(fit_.Width, fit_.Height);
    try {
        if (!shrunk_.Empty())
            mosaic_->ShrinkInto(shrunk_);
    } catch (const QuiltixError&) {
        // A page file gone since the mosaic was opened: the picture stays
        // blank, and the tools report the fault.
    }
    // Repaints even when the shrink was skipped or failed, so the old picture does not stay on
    // screen.
    update();
}

void OverviewPicture::SetVisibleRect(const TRect& visible)
{
    visible_ = visible;
    update();
}

void OverviewPicture::SetIndicator(bool shown, const QColor& colour)
{
    indicator_ = shown;
    colour_ = colour;
    update();
}

TRect OverviewPicture::IndicatorFrame() const
{
    // The frame is the visible rectangle mapped into picture pixels through the same fit the
    // shrink used.
    if (!indicator_ || shrunk_.Empty())
        return {};
    return OverviewIndicator(visible_, fit_);
}

void OverviewPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Whatever the shrunk picture does not cover shows the window colour.
    painter.fillRect(rect(), palette().window());
    if (shrunk_.Empty())
        return;
    // The QImage wraps the bitmap's pixels without copying them and lives only for this call.
    painter.drawImage(QPoint(0, 0), QImage(reinterpret_cast<const uchar*>(shrunk_.Bits()), shrunk_.Width(),
                                           shrunk_.Height(), QImage::Format_RGB32));
    const TRect frame = IndicatorFrame();
    if (frame.Width() <= 0 && frame.Height() <= 0)
        return;
    painter.setPen(QPen(colour_, 1));
    // A 1-pixel pen draws width + 1 by height + 1 pixels, so 1 is taken off to keep the frame
    // inside: a 10 by 6 frame at (2, 3) covers x 2 to 11 and y 3 to 8.
    painter.drawRect(frame.Left, frame.Top, frame.Width() - 1, frame.Height() - 1);
}

void OverviewPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes while hidden are caught up by the shrink on show.
    if (isVisible())
        Shrink();
}

void OverviewPicture::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts pointing; moves with it held continue.
    if (event->button() == Qt::LeftButton)
        PointAt(event->position().toPoint());
}

void OverviewPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        PointAt(event->position().toPoint());
}

void OverviewPicture::PointAt(const QPoint& p)
{
    if (shrunk_.Empty())
        return;
    // A drag past the picture's edge holds the view at the mosaic's edge.
    const QPoint inside(std::clamp(p.x(), 0, shrunk_.Width() - 1), std::clamp(p.y(), 0, shrunk_.Height() - 1));
    // Example: (500, -20) on a 200 by 150 picture clamps to (199, 0) before it is mapped to the
    // mosaic.
    emit Pointed(OverviewToMosaic({inside.x(), inside.y()}, fit_));
}

} // namespace qx::ui
