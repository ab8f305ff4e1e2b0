#pragma once

#include "panels/MosaicSize.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qx::ui {

// The "Mosaic Size" page: paper, resolution, orientation, how the main
// image fills the page, the resulting size and the page preview. The Tile
// panel shows only the wall size edits, with its tile count beneath.
class MosaicSizePage final : public QWidget {
    Q_OBJECT
public:
    MosaicSizePage(TPanelKind panel, QWidget* parent = nullptr);

    TMosaicSizeControls Controls() const;
    std::string MosaicSizeText() const;
    // The Tile panel's tile count.
    void ShowCellCount(const std::string& text);
    // Shows a recomputation's result: the clamped custom texts, which
    // controls are editable, the size label and the warning.
    void ShowResult(const TMosaicSizeResult& result);
    // The page preview picture's size.
    QSize PreviewSize() const;

    QComboBox* cbpsi = nullptr;
    QLineEdit* epwi = nullptr;
    QLineEdit* ephi = nullptr;
    QComboBox* cbinchmm = nullptr;
    QComboBox* cbppi = nullptr;
    QRadioButton* rblandscape = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QComboBox* cbmainuse = nullptr;
    QComboBox* cbedges = nullptr; // how the cells meet the page's edges, in TEdgeFit order
    QLabel* lbmosaicsize = nullptr;
    QLabel* lboversized = nullptr;
    QLabel* imgPGPV = nullptr;
    QLabel* lbcellcount = nullptr; // Tile panel only ("Tile Count Calculator")

signals:
    // cbpsiChange's bindings: a list changed or was clicked, an edit was
    // left or Enter was pressed in it.
    void SizeControlsChanged();

private:
    QWidget* BuildPaperGroup();
    QWidget* BuildLayoutGroup();
    QWidget* BuildEdgeGroup();
    QWidget* BuildResultGroup();
    void ConnectControls();

    TPanelKind panel_;
};

} // namespace qx::ui
