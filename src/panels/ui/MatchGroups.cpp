/*
 * Builds two group boxes for the render-option pages: the cell repeat controls with the placement
 * choice, and the advanced shape and colour difference limits with the random-level bar. The
 * captions, the radius bound and whether the minimum's label shows come from Captions; the
 * starting values come from TMatchControls. Controls reads every widget back into a
 * TMatchControls. Moving the slider updates its value label and emits RandomLevelChanged. The
 * label starts at "0" until ShowRandomLevel is called.
 */
#include "panels/ui/MatchGroups.h"

#include "common/ui/Captions.h"
#include "panels/ui/RandomLevelBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx::ui {

namespace {

// The spin edits count from 0 and set no upper limit of their own.
constexpr int kNoLimit = 999999;

// Each spin edit gets an accessible name, since its visible caption is a separate label in the
// form. QSpinBox clamps a starting value that lies outside 0..maximum into that range.
QSpinBox* SpinEdit(const QString& caption, int value, int maximum, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setAccessibleName(caption);
    edit->setRange(0, maximum);
    edit->setValue(value);
    return edit;
}

// In the order of TPlacement.
QComboBox* PlacementChoice(TPlacement chosen, QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setAccessibleName(QStringLiteral("Placement"));
    choice->addItems({QStringLiteral("Scan order"), QStringLiteral("Best overall")});
    // The index comes straight from the enum, so the item order must match TPlacement's values;
    // Controls casts the index back the same way.
    choice->setCurrentIndex(static_cast<int>(chosen));
    choice->setToolTip(QStringLiteral("Scan order gives each cell in turn its best photo left. Best overall chooses "
                                      "the photos of all cells together, so the photos that must be used go where "
                                      "they fit best."));
    return choice;
}

} // namespace

MatchGroups::MatchGroups(const Captions& captions, const TMatchControls& defaults, QWidget* parent)
    : QWidget(parent)
{
    QGroupBox* repeat = CaptionGroup(captions.RepeatGroup, this);
    // Only the radius edit has a caller-given upper bound; the other edits use kNoLimit.
    seCellRadius = SpinEdit(QStringLiteral("Minimum Cell Image Repeat Radius"), defaults.RepeatRadius,
                            captions.MaxRepeatRadius, repeat);
    cblimitrepeat = CaptionCheckBox(captions.LimitRepeat, defaults.LimitRepeat, repeat);
    ecellrepeattimeMax = SpinEdit(QStringLiteral("Max file repeat"), defaults.MaxRepeat, kNoLimit, repeat);
    ecellrepeattimeMin = SpinEdit(QStringLiteral("Min file repeat"), defaults.MinRepeat, kNoLimit, repeat);
    auto* repeatForm = new QFormLayout(repeat);
    repeatForm->addRow(CaptionLabel(QStringLiteral("Minimum Cell Image Repeat Radius"), repeat), seCellRadius);
    repeatForm->addRow(cblimitrepeat);
    repeatForm->addRow(CaptionLabel(QStringLiteral("Max file repeat"), repeat), ecellrepeattimeMax);
    QLabel* minLabel = CaptionLabel(QStringLiteral("Min file repeat"), repeat);
    repeatForm->addRow(minLabel, ecellrepeattimeMin);
    // Only the label's visibility follows ShowMinRepeat; the spin edit itself is left as it is.
    minLabel->setVisible(captions.ShowMinRepeat);
    cbplacement = PlacementChoice(defaults.Placement, repeat);
    repeatForm->addRow(CaptionLabel(QStringLiteral("Placement"), repeat), cbplacement);

    QGroupBox* advance = CaptionGroup(QStringLiteral("Advance Options"), this);
    eshapediff = SpinEdit(QStringLiteral("Max Shape Difference"), defaults.MaxShapeDiff, kNoLimit, advance);
    EcolordiffAvg =
        SpinEdit(QStringLiteral("Max Color Difference - (RGB Average)"), defaults.MaxColorDiffAvg, kNoLimit, advance);
    EcolordiffSingle = SpinEdit(QStringLiteral("Max Color Difference  (Highest Channel)"),
                                defaults.MaxColorDiffSingle, kNoLimit, advance);
    auto* advanceForm = new QFormLayout(advance);
    advanceForm->addRow(CaptionLabel(QStringLiteral("Max Shape Difference"), advance), eshapediff);
    advanceForm->addRow(CaptionLabel(QStringLiteral("Max Color Difference - (RGB Average)"), advance), EcolordiffAvg);
    advanceForm->addRow(CaptionLabel(QStringLiteral("Max Color Difference  (Highest Channel)"), advance),
                        EcolordiffSingle);
    // The bar's value label starts with the text "0".
    RandomLevelBar bar = MakeRandomLevelBar(advance, QStringLiteral("0"));
    tbrandom = bar.Slider;
    // The value is set before the slot is connected, so construction emits no RandomLevelChanged
    // and lbrl does not update. This is why ShowRandomLevel has to be called once to show the
    // starting level.
    tbrandom->setValue(defaults.RandomLevel);
    lbrl = bar.Value;
    // Each slider movement first refreshes the label and then emits the signal, so listeners see
    // the label already current.
    connect(tbrandom, &QSlider::valueChanged, this, [this] {
        ShowRandomLevel();
        emit RandomLevelChanged();
    });
    advanceForm->addRow(bar.Row);

    auto* column = new QVBoxLayout(this);
    // Zero margins line the groups up with the rest of the page that holds this widget.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(repeat);
    column->addWidget(advance);
    column->addStretch(1);
}

TMatchControls MatchGroups::Controls() const
{
    TMatchControls controls;
    controls.RepeatRadius = seCellRadius->value();
    controls.LimitRepeat = cblimitrepeat->isChecked();
    controls.MaxRepeat = ecellrepeattimeMax->value();
    controls.MinRepeat = ecellrepeattimeMin->value();
    controls.RandomLevel = tbrandom->value();
    controls.MaxColorDiffAvg = EcolordiffAvg->value();
    controls.MaxColorDiffSingle = EcolordiffSingle->value();
    controls.MaxShapeDiff = eshapediff->value();
    // The combo index maps back onto TPlacement in the order PlacementChoice added the items.
    controls.Placement = static_cast<TPlacement>(cbplacement->currentIndex());
    return controls;
}

void MatchGroups::ShowRandomLevel()
{
    lbrl->setText(QString::number(tbrandom->value()));
}

} // namespace qx::ui
