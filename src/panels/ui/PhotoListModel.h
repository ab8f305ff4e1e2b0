#pragma once

#include "library/PhotoListGrid.h"

#include <QAbstractTableModel>

namespace qx::ui {

// A library's photo list as the Cell Photos page shows it: the rows of
// "filelist.lst" between its heading and its closing empty row, three
// columns. Rows are made only when the view asks for them, so a list of
// tens of thousands of photos shows at once. The display text is the name
// as the file system would show it; Qt::UserRole holds the listed bytes,
// which open the photo even where Qt cannot show the name.
class PhotoListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PhotoListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows the list instead of the one before.
    void SetList(PhotoListGrid list);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PhotoListGrid list_;
};

} // namespace qx::ui
