/*
 * Builds the randomize level slider and its value label, with a caption, in a two-row grid. The
 * caller adds Row to its own layout and uses Slider and Value directly.
 */
#include "panels/ui/RandomLevelBar.h"

#include "common/ui/Captions.h"
#include "panels/MatchControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace qx::ui {

RandomLevelBar MakeRandomLevelBar(QWidget* parent, const QString& startText)
{
    const QString caption = QStringLiteral("Randomize Level      Low <- -> High");
    RandomLevelBar bar;
    bar.Slider = new QSlider(Qt::Horizontal, parent);
    bar.Slider->setAccessibleName(caption);
    bar.Slider->setRange(kMinRandomLevel, kMaxRandomLevel);
    bar.Slider->setValue(kAdvancedMatchDefaults.RandomLevel);
    // startText is shown as given; nothing here ties the label to the slider, so the caller has to
    // keep it in step.
    bar.Value = ValueLabel(QStringLiteral("Randomize Level"), startText, parent);
    bar.Value->setMinimumWidth(30);
    // Made without a parent; it gets one when the caller puts it into a layout.
    bar.Row = new QGridLayout;
    bar.Row->addWidget(CaptionLabel(caption, parent), 0, 0, 1, 2);
    bar.Row->addWidget(bar.Slider, 1, 0);
    bar.Row->addWidget(bar.Value, 1, 1);
    return bar;
}

} // namespace qx::ui
