/*
 * Builds the Beginner panel's options page and copies its state into TBeginnerSettings. The cell
 * options group holds five check boxes, the shared border rows and a random level bar whose label
 * follows the slider. Below it, two radio groups pick an enhance preset and an alpha preset. Each
 * preset is reported as the index of the checked radio in its group of four.
 */
#include "panels/ui/BeginnerOptionsPage.h"

#include "common/ui/Captions.h"
#include "panels/BeginnerSettings.h"
#include "panels/CurvePresets.h"
#include "panels/MatchControls.h"
#include "panels/ui/RandomLevelBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace qx::ui {

namespace {

// Reads presets[0..3], so each preset list must hold at least four entries. Only the radio at
// kDefaultCurvePreset starts checked, and each radio takes its object name from its preset.
QGroupBox* PresetGroup(const QString& caption, std::span<const TCurvePreset> presets,
                       std::array<QRadioButton*, 4>& radios, QWidget* parent)
{
    QGroupBox* group = CaptionGroup(caption, parent);
    auto* column = new QVBoxLayout(group);
    for (std::size_t i = 0; i < radios.size(); ++i) {
        radios[i] = CaptionRadio(QString::fromLatin1(presets[i].Caption), static_cast<int>(i) == kDefaultCurvePreset,
                                 group);
        radios[i]->setObjectName(QString::fromLatin1(presets[i].Radio));
        column->addWidget(radios[i]);
    }
    return group;
}

// Returns the index of the first checked radio, for example 2 when the third is checked, and
// kDefaultCurvePreset when none is.
int CheckedIndex(const std::array<QRadioButton*, 4>& radios)
{
    const auto checked = std::find_if(radios.begin(), radios.end(), [](QRadioButton* r) { return r->isChecked(); });
    return checked == radios.end() ? kDefaultCurvePreset : static_cast<int>(checked - radios.begin());
}

} // namespace

BeginnerOptionsPage::BeginnerOptionsPage(UserInteraction& interaction, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildCellOptions(interaction));
    column->addWidget(BuildPresets());
    column->addStretch(1);
}

QWidget* BeginnerOptionsPage::BuildCellOptions(UserInteraction& interaction)
{
    QGroupBox* group = CaptionGroup(QStringLiteral("Cell Options"), this);
    cbuseall = CaptionCheckBox(QStringLiteral("Use All Photos"), false, group);
    cbuseevery = CaptionCheckBox(QStringLiteral("Use every photo at least once"), false, group);
    cbspread = CaptionCheckBox(QStringLiteral("Keep repeated photos apart"), false, group);
    cbspread->setToolTip(QStringLiteral("Never put a photo beside or diagonally next to itself: a photo used "
                                        "more than once keeps at least one other cell between its copies."));
    cbcropcell = CaptionCheckBox(QStringLiteral("Crop Cell Image"), true, group);
    cbmonocell = CaptionCheckBox(QStringLiteral("Monochrome Cell Image"), false, group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(cbuseall, 0, 0, 1, 2);
    grid->addWidget(cbuseevery, 1, 0, 1, 2);
    grid->addWidget(cbspread, 2, 0, 1, 2);
    grid->addWidget(cbcropcell, 3, 0, 1, 2);
    grid->addWidget(cbmonocell, 4, 0, 1, 2);
    // The border rows take grid rows 5 and 6, so the random level bar goes on row 7.
    Border = AddBorderRows(*grid, 5, interaction, group);
    // The bar is parented to the group; its slider and value label are kept as fields for
    // tbrandomChange and ReadInto.
    RandomLevelBar bar = MakeRandomLevelBar(group, QStringLiteral("20"));
    tbrandom = bar.Slider;
    lbrl = bar.Value;
    grid->addLayout(bar.Row, 7, 0, 1, 2);
    // Keeps the value label in step with the slider as it moves.
    connect(tbrandom, &QSlider::valueChanged, this, &BeginnerOptionsPage::tbrandomChange);
    return group;
}

QWidget* BeginnerOptionsPage::BuildPresets()
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(PresetGroup(QStringLiteral("Cell Image Color Enhance"), EnhancePresets(), EnhanceRadios, row));
    line->addWidget(PresetGroup(QStringLiteral("Main Image Alpha Blend"), AlphaPresets(), AlphaRadios, row));
    return row;
}

int BeginnerOptionsPage::EnhancePreset() const
{
    return CheckedIndex(EnhanceRadios);
}

int BeginnerOptionsPage::AlphaPreset() const
{
    return CheckedIndex(AlphaRadios);
}

void BeginnerOptionsPage::tbrandomChange()
{
    lbrl->setText(QString::number(tbrandom->value()));
}

// Every field comes straight from a widget. The presets go through CheckedIndex, so they fall back
// to the default when no radio is checked.
void BeginnerOptionsPage::ReadInto(TBeginnerSettings& settings) const
{
    settings.UseAllPhotos = cbuseall->isChecked();
    settings.UseEveryPhoto = cbuseevery->isChecked();
    settings.SpreadRepeats = cbspread->isChecked();
    settings.CropCellImage = cbcropcell->isChecked();
    settings.MonoCellImage = cbmonocell->isChecked();
    settings.Border = Border.Border();
    settings.RandomLevel = tbrandom->value();
    settings.EnhancePreset = EnhancePreset();
    settings.AlphaPreset = AlphaPreset();
}

} // namespace qx::ui
