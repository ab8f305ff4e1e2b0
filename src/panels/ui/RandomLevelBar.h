#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QSlider;
class QWidget;

namespace qx::ui {

// The randomize bar every panel has, with its caption and value label.
struct RandomLevelBar {
    QSlider* Slider = nullptr; // tbrandom, 1..100, starting at 20
    QLabel* Value = nullptr;   // lbrl
    QGridLayout* Row = nullptr;
};

RandomLevelBar MakeRandomLevelBar(QWidget* parent, const QString& startText);

} // namespace qx::ui
