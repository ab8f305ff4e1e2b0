#pragma once

#include "panels/CellRenderControls.h"
#include "panels/MosaicSize.h"

#include "panels/ui/BorderRows.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace qx::ui {

class MatchGroups;
class UserInteraction;

// The Advanced panel's "Render Option" page: cell options, repeat and
// difference limits, page output and the two curve buttons.
class AdvancedRenderPage final : public QWidget {
    Q_OBJECT
public:
    AdvancedRenderPage(UserInteraction& interaction, QWidget* parent = nullptr);

    TCellRenderControls RenderControls() const;
    TPageOutputControls PageOutput() const;
    // Both page edits hold text.
    bool PageEditsFilled() const;
    void ShowPageLabels(const TMosaicSizeResult& result);

    QCheckBox *cbcropcell = nullptr, *cbmonocell = nullptr, *cbhf = nullptr, *cbvf = nullptr;
    BorderRows Border; // ebs, imgcolor
    QSlider *tbenhance = nullptr, *tbalphablendmain = nullptr, *tbalphablendpen = nullptr; // hidden
    QLabel *lbce = nullptr, *lbabm = nullptr, *lbabp = nullptr;                           // hidden
    MatchGroups* Match = nullptr;
    QRadioButton *rbsinglepage = nullptr, *RadioButton3 = nullptr;
    QLineEdit *epgwdpx = nullptr, *epghtpx = nullptr;
    QLabel *lbmosaicsize2 = nullptr, *pgwdinch = nullptr, *pgwdcm = nullptr, *pghtinch = nullptr,
           *pghtcm = nullptr, *lbpagesize = nullptr, *lbpagecount = nullptr;
    QPushButton *Button1 = nullptr, *Button3 = nullptr;

signals:
    // A page output control changed (cbpsiChange's bindings).
    void PageOutputChanged();

public slots:
    void tbrandomChange();

private:
    QWidget* BuildCellOptions(UserInteraction& interaction);
    QWidget* BuildPageOutput();
    QWidget* BuildCurveButtons();
};

} // namespace qx::ui
