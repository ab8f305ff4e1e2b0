#pragma once

#include "panels/TileCellSize.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qx {
class MaskLibrary;
}

namespace qx::ui {

class ShapeChoice;

// The Tile panel's "Tile Size" page: one tile's size in inches or
// millimetres, the cell it makes, and the tile shape and pattern.
class TileSizePage final : public QWidget {
    Q_OBJECT
public:
    TileSizePage(const MaskLibrary& masks, QWidget* parent = nullptr);

    TTileUnit Unit() const;
    // The two edits' texts as typed.
    std::string TileWidthText() const;
    std::string TileHeightText() const;
    // Shows the corrected texts, the cell and the aspect.
    void ShowTileSize(const TTileCellSize& tile);

    QLineEdit* etilewd = nullptr;
    QLineEdit* etileht = nullptr;
    QComboBox* cbtileinch = nullptr;
    QLabel* lbtwp = nullptr;
    QLabel* lbthp = nullptr;
    QLabel* lbcaspect = nullptr;
    ShapeChoice* Shape = nullptr;

signals:
    // An edit's text or the unit changed (etilewdChange).
    void TileSizeChanged();
};

} // namespace qx::ui
