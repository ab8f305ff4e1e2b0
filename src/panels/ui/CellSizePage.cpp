/*
 * Builds the cell size page: a grid of two pixel spin boxes with their inch, centimetre and aspect
 * labels, the shape and pattern chooser with a polygon hint beside it, and the cell count line.
 * The page computes none of the shown values itself. It relays edits through CellSizeChanged and
 * displays the texts its owner passes to ShowLabels and ShowCellCount.
 */
#include "panels/ui/CellSizePage.h"

#include "common/ui/Captions.h"
#include "panels/CellLabels.h"
#include "panels/ui/ShapeChoice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx::ui {

namespace {

// Cells wider than a page of the largest paper make no mosaic.
constexpr int kMaxCellEdit = 9999;

QSpinBox* CellEdit(const QString& name, int value, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setAccessibleName(name);
    // The range is set before the value because QSpinBox's default maximum of 99 would clamp a
    // larger start value. A value of 0 can reach the owner.
    edit->setRange(0, kMaxCellEdit);
    edit->setValue(value);
    return edit;
}

} // namespace

CellSizePage::CellSizePage(const MaskLibrary& masks, QWidget* parent) : QWidget(parent)
{
    QGroupBox* size = CaptionGroup(QStringLiteral("Cell Size"), this);
    // The page starts at 48 by 36 pixels, a 1.33 aspect, yet the aspect label reads 0.00 until the
    // owner calls ShowLabels.
    ecw = CellEdit(QStringLiteral("Cell Width"), 48, size);
    ech = CellEdit(QStringLiteral("Cell Height"), 36, size);
    lbcwi = ValueLabel(QStringLiteral("Cell width in inches"), QString(), size);
    lbchi = ValueLabel(QStringLiteral("Cell height in inches"), QString(), size);
    lbcwm = ValueLabel(QStringLiteral("Cell width in centimetres"), QString(), size);
    lbchm = ValueLabel(QStringLiteral("Cell height in centimetres"), QString(), size);
    lbcaspect = ValueLabel(QStringLiteral("Cell Aspect Ratio"), QStringLiteral("Cell Aspect Ratio = 0.00"), size);
    // Width sits on row 0 and height on row 1, each in the order edit, "Pixels", inches,
    // centimetres; the aspect label spans all five columns of row 2.
    auto* grid = new QGridLayout(size);
    grid->addWidget(CaptionLabel(QStringLiteral("Width"), size), 0, 0);
    grid->addWidget(ecw, 0, 1);
    grid->addWidget(CaptionLabel(QStringLiteral("Pixels"), size), 0, 2);
    grid->addWidget(lbcwi, 0, 3);
    grid->addWidget(lbcwm, 0, 4);
    grid->addWidget(CaptionLabel(QStringLiteral("Height"), size), 1, 0);
    grid->addWidget(ech, 1, 1);
    grid->addWidget(CaptionLabel(QStringLiteral("Pixels"), size), 1, 2);
    grid->addWidget(lbchi, 1, 3);
    grid->addWidget(lbchm, 1, 4);
    grid->addWidget(lbcaspect, 2, 0, 1, 5);

    Shape = new ShapeChoice(masks, QStringLiteral("Cell Shape"), QStringLiteral("Cell Pattern"), this);
    QLabel* polygonHint = CaptionLabel(QStringLiteral("Hint:\nTo make a Regular Polygon cell.\nPlease adjust cell width "
                                                      "and height,\nLet Cell Aspect Ratio equals to\nRegular Aspect "
                                                      "Ratio showed above."),
                                       this);
    auto* shapeRow = new QHBoxLayout;
    // Stretch 1 gives the shape chooser the spare width, while the hint keeps its natural size.
    shapeRow->addWidget(Shape, 1);
    shapeRow->addWidget(polygonHint);

    lbcellcount = ValueLabel(QStringLiteral("Cell count"), QString(), this);
    lbcellcount->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(size);
    column->addLayout(shapeRow);
    column->addWidget(lbcellcount);
    column->addWidget(
        CaptionLabel(QStringLiteral("Hint:  2000-4000 cells provide good quality for most common projects."), this));
    column->addStretch(1);
    // valueChanged fires on every step and, with keyboard tracking on by default, on each
    // keystroke, so the owner hears each intermediate value.
    connect(ecw, &QSpinBox::valueChanged, this, &CellSizePage::CellSizeChanged);
    connect(ech, &QSpinBox::valueChanged, this, &CellSizePage::CellSizeChanged);
}

void CellSizePage::ShowLabels(const TCellLabels& labels)
{
    lbcwi->setText(QString::fromStdString(labels.WidthInch));
    lbchi->setText(QString::fromStdString(labels.HeightInch));
    lbcwm->setText(QString::fromStdString(labels.WidthCm));
    lbchm->setText(QString::fromStdString(labels.HeightCm));
    lbcaspect->setText(QString::fromStdString(labels.Aspect));
}

void CellSizePage::ShowCellCount(const std::string& text)
{
    lbcellcount->setText(QString::fromStdString(text));
}

int CellSizePage::CellWidth() const
{
    return ecw->value();
}

int CellSizePage::CellHeight() const
{
    return ech->value();
}

std::pair<QString, QString> CellSizePage::CellSizeTexts() const
{
    // text() is what each box displays, prefix and suffix included, while CellWidth and CellHeight
    // give the numbers.
    return {ecw->text(), ech->text()};
}

} // namespace qx::ui
