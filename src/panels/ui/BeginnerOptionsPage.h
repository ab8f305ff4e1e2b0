#pragma once

#include "panels/ui/BorderRows.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace qx {
struct TBeginnerSettings;
}

namespace qx::ui {

class UserInteraction;

// The Beginner panel's "Options" page: a few cell options and the two
// curve presets.
class BeginnerOptionsPage final : public QWidget {
    Q_OBJECT
public:
    BeginnerOptionsPage(UserInteraction& interaction, QWidget* parent = nullptr);

    // The checked preset of each group, 0..3.
    int EnhancePreset() const;
    int AlphaPreset() const;
    // Copies the page's options (cell options, border, random level and
    // the two presets) into the settings.
    void ReadInto(TBeginnerSettings& settings) const;

    QCheckBox* cbuseall = nullptr;
    QCheckBox* cbuseevery = nullptr;
    QCheckBox* cbspread = nullptr;
    QCheckBox* cbcropcell = nullptr;
    QCheckBox* cbmonocell = nullptr;
    BorderRows Border; // ebs, imgcolor
    QSlider* tbrandom = nullptr;
    QLabel* lbrl = nullptr;
    std::array<QRadioButton*, 4> EnhanceRadios = {}; // rb1..rb4
    std::array<QRadioButton*, 4> AlphaRadios = {};   // rb5..rb8

public slots:
    void tbrandomChange();

private:
    QWidget* BuildCellOptions(UserInteraction& interaction);
    QWidget* BuildPresets();
};

} // namespace qx::ui
