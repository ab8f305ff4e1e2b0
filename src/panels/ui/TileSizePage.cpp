/*
 * Builds the Tile Size page: two edits that start at "1", a unit box, three labels showing the
 * pixel cell and aspect, and a ShapeChoice below them. The page computes nothing itself. Every
 * edit or unit change emits TileSizeChanged, and the owning panel answers with ShowTileSize, which
 * writes the results back without emitting the signal again.
 */
#include "panels/ui/TileSizePage.h"

#include "common/ui/Captions.h"
#include "panels/ui/ShapeChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qx::ui {

TileSizePage::TileSizePage(const MaskLibrary& masks, QWidget* parent) : QWidget(parent)
{
    QGroupBox* size = CaptionGroup(QStringLiteral("Tile Size"), this);
    etilewd = new QLineEdit(QStringLiteral("1"), size);
    etilewd->setAccessibleName(QStringLiteral("Width"));
    etileht = new QLineEdit(QStringLiteral("1"), size);
    etileht->setAccessibleName(QStringLiteral("Height"));
    cbtileinch = new QComboBox(size);
    cbtileinch->setAccessibleName(QStringLiteral("Tile size unit"));
    // The order of these items matters: Unit reads index 1 as millimetres and anything else as
    // inches.
    cbtileinch->addItems({QStringLiteral("inch"), QStringLiteral("mm")});
    lbtwp = ValueLabel(QStringLiteral("Cell width in pixels"), QStringLiteral("0"), size);
    lbthp = ValueLabel(QStringLiteral("Cell height in pixels"), QStringLiteral("0"), size);
    lbcaspect = ValueLabel(QStringLiteral("Tile Aspect Ratio"), QStringLiteral("Tile Aspect Ratio = 0"), size);
    auto* grid = new QGridLayout(size);
    grid->addWidget(CaptionLabel(QStringLiteral("Width"), size), 0, 0);
    grid->addWidget(etilewd, 0, 1);
    grid->addWidget(lbtwp, 0, 3);
    grid->addWidget(CaptionLabel(QStringLiteral("Pixels"), size), 0, 4);
    grid->addWidget(CaptionLabel(QStringLiteral("Height"), size), 1, 0);
    grid->addWidget(etileht, 1, 1);
    grid->addWidget(lbthp, 1, 3);
    grid->addWidget(CaptionLabel(QStringLiteral("Pixels"), size), 1, 4);
    // The unit box spans both rows in column 2, between the edits and the pixel labels, so one
    // unit serves width and height.
    grid->addWidget(cbtileinch, 0, 2, 2, 1);
    grid->addWidget(lbcaspect, 2, 0, 1, 5);
    // The empty stretching column 5 keeps the grid packed to the left when the page widens.
    grid->setColumnStretch(5, 1);
    Shape = new ShapeChoice(masks, QStringLiteral("Tile Shape"), QStringLiteral("Tile Pattern"), this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(size);
    column->addWidget(Shape);
    column->addStretch(1);
    connect(etilewd, &QLineEdit::textChanged, this, &TileSizePage::TileSizeChanged);
    connect(etileht, &QLineEdit::textChanged, this, &TileSizePage::TileSizeChanged);
    // All three controls feed the same signal, so a width, height or unit change each trigger one
    // recomputation.
    connect(cbtileinch, &QComboBox::currentIndexChanged, this, &TileSizePage::TileSizeChanged);
}

TTileUnit TileSizePage::Unit() const
{
    // An empty box (index -1) also counts as inches.
    return cbtileinch->currentIndex() == 1 ? TTileUnit::Millimetre : TTileUnit::Inch;
}

void TileSizePage::ShowTileSize(const TTileCellSize& tile)
{
    // The corrected texts are the handler's own result: they must not run it again.
    for (auto [edit, text] : {std::pair{etilewd, &tile.WidthText}, std::pair{etileht, &tile.HeightText}}) {
        // A text the conversion kept is not set again, so the edit being typed in is left
        // untouched.
        if (edit->text() == QString::fromStdString(*text))
            continue;
        // The blocker keeps setText from emitting textChanged. Without it, showing a corrected
        // width would emit TileSizeChanged and run the handler again on its own output.
        const QSignalBlocker quiet(edit);
        edit->setText(QString::fromStdString(*text));
    }
    lbtwp->setText(QString::number(tile.CellWidth));
    lbthp->setText(QString::number(tile.CellHeight));
    lbcaspect->setText(QString::fromStdString(tile.AspectLabel));
}

std::string TileSizePage::TileWidthText() const
{
    // toStdString gives UTF-8, which is the form the tile conversion and the summary receive.
    return etilewd->text().toStdString();
}

std::string TileSizePage::TileHeightText() const
{
    return etileht->text().toStdString();
}

} // namespace qx::ui
