/*
 * Creates the border size spin box and colour swatch under the given parent and puts each beside a
 * caption label on rows `row` and `row + 1` of the grid. It returns pointers to both, so Border
 * can pack the spin box value and the swatch colour into one TCellBorder.
 */
#include "panels/ui/BorderRows.h"

#include "common/ui/Captions.h"
#include "panels/ui/ColorSwatch.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace qx::ui {

TCellBorder BorderRows::Border() const
{
    return {ebs->value(), imgcolor->ColorValue()};
}

BorderRows AddBorderRows(QGridLayout& grid, int row, UserInteraction& interaction, QWidget* parent)
{
    const QString sizeCaption = QStringLiteral("Border Size (Pixels) :");
    const QString colorCaption = QStringLiteral("Cell Border Color");
    BorderRows rows;
    rows.ebs = new QSpinBox(parent);
    rows.ebs->setAccessibleName(sizeCaption);
    rows.ebs->setRange(0, kMaxBorderSize);
    rows.imgcolor = new ColorSwatch(interaction, colorCaption, parent);
    grid.addWidget(CaptionLabel(sizeCaption, parent), row, 0);
    grid.addWidget(rows.ebs, row, 1);
    grid.addWidget(CaptionLabel(colorCaption, parent), row + 1, 0);
    grid.addWidget(rows.imgcolor, row + 1, 1);
    return rows;
}

} // namespace qx::ui
