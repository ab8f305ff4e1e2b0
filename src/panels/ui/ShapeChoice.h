#pragma once

#include "panels/PatternChoice.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace qx {
class MaskLibrary;
}

namespace qx::ui {

// The cell shape (mask) and pattern lists with their preview pictures,
// shared by the panels' cell and tile size pages.
class ShapeChoice final : public QWidget {
    Q_OBJECT
public:
    // shapeCaption and patternCaption head the two groups ("Tile Shape").
    ShapeChoice(const MaskLibrary& masks, const QString& shapeCaption, const QString& patternCaption,
                QWidget* parent = nullptr);

    // The shape-list fill: lists every mask and, when there is one, selects
    // the first (and with it its first pattern). False for an empty library.
    bool Fill();
    // The chosen mask and pattern, 1-based; 0 while a list is empty.
    TPatternChoice Choice() const;
    QString ShapeText() const;
    QString PatternText() const;

    QComboBox* cbmask = nullptr;
    QComboBox* cbpattern = nullptr;
    QLabel* lbmaskct = nullptr;
    QLabel* lbpatcount = nullptr;
    QLabel* imgMov = nullptr;
    QLabel* imgPov = nullptr;

signals:
    // A pattern was chosen (cbpatternChange).
    void PatternChosen();

public slots:
    void cbmaskChange();
    void cbpatternChange();

private:
    const MaskLibrary& masks_;
};

} // namespace qx::ui
