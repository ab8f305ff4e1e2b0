#pragma once

#include "panels/MatchControls.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace qx::ui {

// The repeat and difference groups of the Advanced and Tile panels'
// "Render Option" pages.
class MatchGroups final : public QWidget {
    Q_OBJECT
public:
    struct Captions {
        QString RepeatGroup;   // "Cell Repeat Control Options"
        QString LimitRepeat;   // "Limit repeat time of each image file"
        bool ShowMinRepeat;    // the Tile panel hides the minimum's label
        int MaxRepeatRadius;   // the radius edit's upper bound
    };
    MatchGroups(const Captions& captions, const TMatchControls& defaults, QWidget* parent = nullptr);

    TMatchControls Controls() const;
    // Shows tbrandom's position in lbrl, which follows the bar by itself
    // once it moves.
    void ShowRandomLevel();

    QSpinBox* seCellRadius = nullptr;
    QCheckBox* cblimitrepeat = nullptr;
    QSpinBox* ecellrepeattimeMax = nullptr;
    QSpinBox* ecellrepeattimeMin = nullptr;
    QComboBox* cbplacement = nullptr;
    QSpinBox* eshapediff = nullptr;
    QSpinBox* EcolordiffAvg = nullptr;
    QSpinBox* EcolordiffSingle = nullptr;
    QSlider* tbrandom = nullptr;
    QLabel* lbrl = nullptr;

signals:
    // tbrandom moved.
    void RandomLevelChanged();
};

} // namespace qx::ui
