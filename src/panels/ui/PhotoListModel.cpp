/*
 * Shows a PhotoListGrid as a read-only three-column table. Grid row 0 holds the headings and the
 * grid's last row is left out, so model row r reads grid row r + 1. A header whose heading cell is
 * empty uses the matching PhotoListHeadings entry.
 */
#include "panels/ui/PhotoListModel.h"


#include <QFile>

#include <algorithm>

namespace qx::ui {

namespace {

constexpr int kColumns = 3;

// List texts are 8-bit; names are shown as the file system would.
QString Text(const std::string& text)
{
    // decodeName applies the local 8-bit file name encoding, the same one the file system uses for
    // names.
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

void PhotoListModel::SetList(PhotoListGrid list)
{
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

int PhotoListModel::rowCount(const QModelIndex& parent) const
{
    // Two grid rows hold no photos: the heading and the closing row. A 5-row grid gives 3 model
    // rows, and a grid with fewer than 2 rows gives 0 rather than a negative count.
    return parent.isValid() ? 0 : std::max(list_.RowCount() - 2, 0);
}

int PhotoListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant PhotoListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The + 1 skips the heading row in grid row 0.
    const std::string& cell = list_.Cell(index.column(), index.row() + 1);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Text(cell);
    if (role == Qt::UserRole)
        return QByteArray::fromStdString(cell);
    return {};
}

QVariant PhotoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::string& heading = list_.Cell(section, 0);
    return Text(heading.empty() ? std::string(PhotoListHeadings[static_cast<std::size_t>(section)]) : heading);
}

} // namespace qx::ui
