#pragma once

#include "imaging/TBitmap32.h"
#include "workspace/MosaicPicture.h"
#include "workspace/ViewGeometry.h"

#include <QColor>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace qx::ui {

class UserInteraction;
class OverviewPicture;

// The whole mosaic shrunk to the window with a frame round the part the
// view shows. The shrunk picture is made again only when the mosaic or the
// picture's size changes; moving the view only moves the frame. A click or
// a drag with the left button in the picture asks the view to move there.
class Tfoverview final : public QWidget {
    Q_OBJECT
public:
    Tfoverview(UserInteraction& interaction, QWidget* parent = nullptr);

    // The mosaic to show (the view's picture, kept alive by the caller
    // while shown), or null.
    void SetMosaic(MosaicPicture* mosaic);
    void SetVisibleRect(const TRect& visible);
    // Shrinks the mosaic again after its pixels changed.
    void MosaicPixelsChanged();

    QCheckBox* cbindicator = nullptr;
    QPushButton* Button1 = nullptr;
    OverviewPicture* Image1 = nullptr;

signals:
    // The view is asked to centre on this mosaic point.
    void MoveViewTo(qx::TPoint mosaicPoint);

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    UserInteraction& interaction_;
};

// The picture area: the shrunk mosaic at its top-left and the indicator.
class OverviewPicture final : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPicture(QWidget* parent = nullptr);

    void SetMosaic(MosaicPicture* mosaic);
    void Shrink();
    void SetVisibleRect(const TRect& visible);
    void SetIndicator(bool shown, const QColor& colour);

    const TBitmap32& Shrunk() const { return shrunk_; }
    // The frame in picture pixels; empty when no frame is drawn.
    TRect IndicatorFrame() const;
    QColor IndicatorColour() const { return colour_; }

signals:
    // The left button went down or dragged over the mosaic point.
    void Pointed(qx::TPoint mosaicPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PointAt(const QPoint& p);

    MosaicPicture* mosaic_ = nullptr;
    TBitmap32 shrunk_;
    TOverviewFit fit_;
    TRect visible_;
    bool indicator_ = true;
    QColor colour_ = Qt::black;
};

} // namespace qx::ui
