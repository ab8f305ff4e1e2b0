#pragma once

#include <QWidget>

#include <string>
#include <utility>

class QLabel;
class QSpinBox;

namespace qx {
class MaskLibrary;
struct TCellLabels;
}

namespace qx::ui {

class ShapeChoice;

// The "Cell Size" page of the Beginner and Advanced panels: the cell's
// pixels, what they measure at the chosen resolution, the cell shape and
// pattern, and the number of cells they make.
class CellSizePage final : public QWidget {
    Q_OBJECT
public:
    CellSizePage(const MaskLibrary& masks, QWidget* parent = nullptr);

    void ShowLabels(const TCellLabels& labels);
    void ShowCellCount(const std::string& text);

    int CellWidth() const;
    int CellHeight() const;
    // The two edits' texts as they read, for the summary.
    std::pair<QString, QString> CellSizeTexts() const;

    QSpinBox* ecw = nullptr;
    QSpinBox* ech = nullptr;
    QLabel *lbcwi = nullptr, *lbchi = nullptr, *lbcwm = nullptr, *lbchm = nullptr;
    QLabel* lbcaspect = nullptr;
    QLabel* lbcellcount = nullptr;
    ShapeChoice* Shape = nullptr;

signals:
    // ecw or ech changed (ecwChange).
    void CellSizeChanged();
};

} // namespace qx::ui
