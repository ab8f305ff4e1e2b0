/*
 * Fills and follows two linked lists from a MaskLibrary: the shapes, and the patterns of the
 * chosen shape. Fill lists the masks and selects the first. cbmaskChange then refills the pattern
 * list and shows the shape preview, and cbpatternChange shows the pattern preview and emits
 * PatternChosen. List positions start at 0 and library numbers start at 1, so each lookup adds
 * one. Signals are blocked while a list is rebuilt, and its handler is then called once by hand.
 */
#include "panels/ui/ShapeChoice.h"

#include "common/ui/Captions.h"
#include "imaging/ImageFunctions.h"
#include "layout/MaskLibrary.h"
#include "panels/ui/PictureView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>

namespace qx::ui {

namespace {

constexpr int kPreviewSide = 72;

QComboBox* NamedList(const QString& name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setAccessibleName(name);
    return list;
}

QGroupBox* ListGroup(const QString& caption, QComboBox* list, QLabel* count, QLabel* picture, QWidget* parent)
{
    QGroupBox* group = CaptionGroup(caption, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(list, 0, 0);
    grid->addWidget(count, 1, 0);
    grid->addWidget(picture, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    return group;
}

} // namespace

ShapeChoice::ShapeChoice(const MaskLibrary& masks, const QString& shapeCaption, const QString& patternCaption,
                         QWidget* parent)
    : QWidget(parent), masks_(masks)
{
    cbmask = NamedList(shapeCaption, this);
    cbpattern = NamedList(patternCaption, this);
    lbmaskct = ValueLabel(QStringLiteral("Shape count"), QStringLiteral("total 0"), this);
    lbpatcount = ValueLabel(QStringLiteral("Pattern count"), QStringLiteral("total 0"), this);
    imgMov = PictureLabel(shapeCaption + QStringLiteral(" preview"), kPreviewSide, kPreviewSide, this);
    imgPov = PictureLabel(patternCaption + QStringLiteral(" preview"), kPreviewSide, kPreviewSide, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ListGroup(shapeCaption, cbmask, lbmaskct, imgMov, this));
    column->addWidget(ListGroup(patternCaption, cbpattern, lbpatcount, imgPov, this));
    connect(cbmask, &QComboBox::currentIndexChanged, this, &ShapeChoice::cbmaskChange);
    connect(cbpattern, &QComboBox::currentIndexChanged, this, &ShapeChoice::cbpatternChange);
}

bool ShapeChoice::Fill()
{
    const int count = masks_.MaskCount();
    lbmaskct->setText(QStringLiteral("total %1").arg(count));
    {
        // Blocked so clearing and adding items does not run cbmaskChange for every passing index.
        const QSignalBlocker quiet(cbmask);
        cbmask->clear();
        for (int m = 1; m <= count; ++m)
            cbmask->addItem(QString::fromStdString(masks_.MaskName(m)));
    }
    // With no masks nothing is selected and PatternChosen is not emitted, so the caller only
    // learns of it from the false.
    if (count <= 0)
        return false;
    {
        const QSignalBlocker quiet(cbmask);
        // The index is set while signals are blocked and cbmaskChange is then called by hand. This
        // makes the pattern refill run exactly once, even when the index was already 0 and no
        // change signal would fire.
        cbmask->setCurrentIndex(0);
    }
    cbmaskChange();
    return true;
}

TPatternChoice ShapeChoice::Choice() const
{
    // currentIndex is -1 for an empty list, so adding one gives the 0 that Choice promises in that
    // case.
    return {cbmask->currentIndex() + 1, cbpattern->currentIndex() + 1};
}

QString ShapeChoice::ShapeText() const
{
    return cbmask->currentText();
}

QString ShapeChoice::PatternText() const
{
    return cbpattern->currentText();
}

void ShapeChoice::cbmaskChange()
{
    // Without this, an empty list would give index -1 and ask the library for mask 0.
    if (cbmask->count() == 0)
        return;
    const int m = cbmask->currentIndex() + 1;
    ShowPictureFile(*imgMov, masks_.MaskOverviewFile(m));
    const int patterns = masks_.PatternCount(m);
    lbpatcount->setText(QStringLiteral("total %1").arg(patterns));
    {
        // Blocked so that cbpatternChange runs once, below, and not on the clear and on the first
        // added item.
        const QSignalBlocker quiet(cbpattern);
        cbpattern->clear();
        for (int p = 1; p <= patterns; ++p)
            cbpattern->addItem(QString::fromStdString(masks_.PatternName(m, p)));
        if (patterns > 0)
            cbpattern->setCurrentIndex(0);
    }
    // A shape with no patterns still emits PatternChosen, so listeners learn that the shape
    // changed.
    if (patterns > 0)
        cbpatternChange();
    else
        emit PatternChosen();
}

void ShapeChoice::cbpatternChange()
{
    // Both lists must hold an item; otherwise Choice would give a 0 number to the overview lookup.
    if (cbmask->count() == 0 || cbpattern->count() == 0)
        return;
    const TPatternChoice choice = Choice();
    ShowPictureFile(*imgPov, masks_.PatternOverviewFile(choice.MaskNumber, choice.PatternNumber));
    emit PatternChosen();
}

} // namespace qx::ui
