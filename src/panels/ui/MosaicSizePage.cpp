/*
 * Builds the size page: a paper or wall size group with a custom size row and resolution, the
 * orientation and main-image use, the edge fit, and a result group with the size label and page
 * preview. For the Tile panel it also adds a tile count group. Every control change emits
 * SizeControlsChanged. The panel then reads Controls, recomputes, and calls ShowResult, which
 * writes the custom edit texts and their enabled state back. For the Tile panel the paper list and
 * the resolution are hidden, and the last paper entry is chosen.
 */
#include "panels/ui/MosaicSizePage.h"

#include "common/ui/Captions.h"
#include "panels/EdgeChoice.h"
#include "panels/PaperSizes.h"
#include "panels/Resolutions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace qx::ui {

namespace {

// Combo boxes get an accessible name because their captions are separate labels or group titles.
QComboBox* NamedList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setAccessibleName(name);
    list->addItems(items);
    return list;
}

// The edits are capped at 70 pixels wide, enough for a short number in the custom size row.
QLineEdit* NamedEdit(const QString& name, const char* text, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setAccessibleName(name);
    edit->setMaximumWidth(70);
    return edit;
}

} // namespace

MosaicSizePage::MosaicSizePage(TPanelKind panel, QWidget* parent) : QWidget(parent), panel_(panel)
{
    auto* column = new QVBoxLayout(this);
    if (panel_ == TPanelKind::Tile)
        column->addWidget(CaptionLabel(QStringLiteral("Set the Mosaic Wall Size"), this));
    column->addWidget(BuildPaperGroup());
    column->addWidget(BuildLayoutGroup());
    column->addWidget(BuildEdgeGroup());
    column->addWidget(BuildResultGroup());
    if (panel_ == TPanelKind::Tile) {
        QGroupBox* count = CaptionGroup(QStringLiteral("Tile Count Calculator"), this);
        lbcellcount = ValueLabel(QStringLiteral("Tile count"), QString(), count);
        lbcellcount->setWordWrap(true);
        (new QVBoxLayout(count))->addWidget(lbcellcount);
        column->addWidget(count);
    }
    column->addStretch(1);
    ConnectControls();
}

QWidget* MosaicSizePage::BuildPaperGroup()
{
    const TPanelVariant& variant = PanelVariantOf(panel_);
    QStringList papers;
    // Each caption is converted using its explicit length, so the text needs no terminating zero.
    for (int i = 0; i < PaperListCount(panel_); ++i)
        papers << QString::fromUtf8(PaperCaption(panel_, i).data(), static_cast<int>(PaperCaption(panel_, i).size()));
    cbpsi = NamedList(QStringLiteral("Paper Size"), papers, this);
    // The separator lines only group the list; a size is chosen from the rows.
    if (auto* model = qobject_cast<QStandardItemModel*>(cbpsi->model()))
        for (int i = 0; i < PaperListCount(panel_); ++i)
            if (const TPaperSize* paper = PaperAt(panel_, i); paper != nullptr && *paper->ShortName == '\0')
                model->item(i)->setEnabled(false);
    // The starting paper comes from the panel's variant.
    cbpsi->setCurrentIndex(variant.DefaultPaperIndex);
    QStringList resolutions;
    for (int i = 0; i < kListedResolutionCount; ++i)
        resolutions << QString::fromLatin1(ResolutionTable()[static_cast<std::size_t>(i)].Caption);
    cbppi = NamedList(QStringLiteral("Select PPI (Pixels Per Inch)"), resolutions, this);
    cbppi->setCurrentIndex(kDefaultResolutionIndex);
    epwi = NamedEdit(QStringLiteral("Custom width"), variant.CustomDefaultWidth, this);
    ephi = NamedEdit(QStringLiteral("Custom height"), variant.CustomDefaultHeight, this);
    cbinchmm = NamedList(QStringLiteral("Custom size unit"), {QStringLiteral("inch"), QStringLiteral("cm")}, this);
    // The custom size controls start disabled; ShowResult enables them when the recomputed result
    // allows it.
    for (QWidget* custom : {static_cast<QWidget*>(epwi), static_cast<QWidget*>(ephi), static_cast<QWidget*>(cbinchmm)})
        custom->setEnabled(false);

    QGroupBox* group = CaptionGroup(panel_ == TPanelKind::Tile ? QStringLiteral("Wall Size") : QStringLiteral("Paper Size"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(cbpsi, 0, 0, 1, 5);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(CaptionLabel(QString::fromUtf8(variant.CustomSizeLabel), group));
    customRow->addWidget(epwi);
    customRow->addWidget(CaptionLabel(QStringLiteral("x"), group));
    customRow->addWidget(ephi);
    customRow->addWidget(cbinchmm);
    customRow->addStretch(1);
    grid->addLayout(customRow, 1, 0, 1, 5);
    QLabel* ppiHeading = CaptionLabel(panel_ == TPanelKind::Advanced ? QStringLiteral("Select PPI (Pixels Per Inch)")
                                                                     : QStringLiteral("Resolution"),
                                      group);
    grid->addWidget(ppiHeading, 2, 0, 1, 5);
    grid->addWidget(cbppi, 3, 0, 1, 5);
    // All of these indexes are set before ConnectControls runs at the end of the constructor, so
    // none of them emits SizeControlsChanged.
    if (panel_ == TPanelKind::Tile) {
        // The wall is always a custom size at 96 PPI.
        cbpsi->setCurrentIndex(PaperListCount(panel_) - 1);
        for (QWidget* hidden : {static_cast<QWidget*>(cbpsi), static_cast<QWidget*>(cbppi), static_cast<QWidget*>(ppiHeading)})
            hidden->hide();
    }
    return group;
}

QWidget* MosaicSizePage::BuildLayoutGroup()
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QGroupBox* layout = CaptionGroup(QStringLiteral("Paper Layout"), row);
    rblandscape = CaptionRadio(QStringLiteral("Landscape"), true, layout);
    RadioButton2 = CaptionRadio(QStringLiteral("Portrait"), false, layout);
    auto* radios = new QVBoxLayout(layout);
    radios->addWidget(rblandscape);
    radios->addWidget(RadioButton2);
    QGroupBox* use = CaptionGroup(QStringLiteral("How to use Mainimage"), row);
    // Controls casts this list's index to TMainImageFit, so the item order must match that enum.
    cbmainuse = NamedList(QStringLiteral("How to use Mainimage"),
                          {QStringLiteral("Best Fit"), QStringLiteral("Crop to fill page"),
                           QStringLiteral("Stretch to fill page")},
                          use);
    (new QVBoxLayout(use))->addWidget(cbmainuse);
    line->addWidget(layout);
    line->addWidget(use, 1);
    return row;
}

QWidget* MosaicSizePage::BuildEdgeGroup()
{
    const QString caption = QStringLiteral("Cells at the Page Edges");
    QGroupBox* group = CaptionGroup(caption, this);
    // The items are added in the order Keep, Centre, Trim, and Controls casts the index back to
    // TEdgeFit, so this order must match the enum's values.
    cbedges = NamedList(caption,
                        {QString::fromLatin1(EdgeChoiceCaption(TEdgeFit::Keep)),
                         QString::fromLatin1(EdgeChoiceCaption(TEdgeFit::Centre)),
                         QString::fromLatin1(EdgeChoiceCaption(TEdgeFit::Trim))},
                        group);
    cbedges->setToolTip(QStringLiteral(
        "Where whole cells do not fill the page, a strip is left uncovered. Leave it at the right and bottom "
        "edges, share it between opposite edges by centring the cells, or trim the mosaic to whole cells (the "
        "print then comes out that much smaller)."));
    (new QVBoxLayout(group))->addWidget(cbedges);
    return group;
}

QWidget* MosaicSizePage::BuildResultGroup()
{
    QGroupBox* group = CaptionGroup(QStringLiteral("Mosaic Size"), this);
    lbmosaicsize = ValueLabel(QStringLiteral("Mosaic size"), QStringLiteral("1024 x 1024 Pixels"), group);
    lboversized = ValueLabel(QStringLiteral("HugeFile !"), QStringLiteral("HugeFile !"), group);
    lboversized->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lboversized->hide();
    imgPGPV = PictureLabel(QStringLiteral("Page Preview"), 200, 150, group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(lbmosaicsize, 0, 0);
    grid->addWidget(lboversized, 1, 0);
    grid->addWidget(imgPGPV, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    return group;
}

void MosaicSizePage::ConnectControls()
{
    auto changed = [this] { emit SizeControlsChanged(); };
    // The paper and unit lists use currentIndexChanged, which fires on changes made in code as
    // well as on user choices. The others use activated, which fires only on a user choice, even
    // when the same item is picked again.
    connect(cbpsi, &QComboBox::currentIndexChanged, this, changed);
    connect(cbppi, &QComboBox::activated, this, changed);
    connect(cbmainuse, &QComboBox::activated, this, changed);
    connect(cbedges, &QComboBox::activated, this, changed);
    connect(rblandscape, &QRadioButton::clicked, this, changed);
    connect(RadioButton2, &QRadioButton::clicked, this, changed);
    connect(cbinchmm, &QComboBox::currentIndexChanged, this, changed);
    // Leaving an edit and Enter both recompute; Enter also leaves nothing
    // to do on leaving, so one signal covers both.
    connect(epwi, &QLineEdit::editingFinished, this, changed);
    connect(ephi, &QLineEdit::editingFinished, this, changed);
}

TMosaicSizeControls MosaicSizePage::Controls() const
{
    TMosaicSizeControls controls;
    controls.PaperIndex = cbpsi->currentIndex();
    controls.CustomWidthText = epwi->text().toStdString();
    controls.CustomHeightText = ephi->text().toStdString();
    // Index 1 is "cm"; any other index, including -1, means inch.
    controls.CustomUnit = cbinchmm->currentIndex() == 1 ? TSizeUnit::Cm : TSizeUnit::Inch;
    controls.PpiIndex = cbppi->currentIndex();
    controls.Orientation = RadioButton2->isChecked() ? TOrientation::Portrait : TOrientation::Landscape;
    // std::max turns the -1 of an empty selection into the first enumerator instead of an invalid
    // value.
    controls.Fit = static_cast<TMainImageFit>(std::max(0, cbmainuse->currentIndex()));
    controls.Edges = static_cast<TEdgeFit>(std::max(0, cbedges->currentIndex()));
    return controls;
}

void MosaicSizePage::ShowResult(const TMosaicSizeResult& result)
{
    // The edits show whatever text the result carries, replacing what the user typed.
    epwi->setText(QString::fromStdString(result.CustomWidthText));
    ephi->setText(QString::fromStdString(result.CustomHeightText));
    for (QWidget* custom : {static_cast<QWidget*>(epwi), static_cast<QWidget*>(ephi), static_cast<QWidget*>(cbinchmm)})
        custom->setEnabled(result.CustomEditsEnabled);
    lbmosaicsize->setText(QString::fromStdString(result.SizeLabel));
    // The oversize warning appears only on the Advanced panel, whatever the other panels' results
    // say.
    lboversized->setVisible(panel_ == TPanelKind::Advanced && result.HugeFile);
}

QSize MosaicSizePage::PreviewSize() const
{
    // The preview is drawn at the label's current size in pixels.
    return imgPGPV->size();
}

std::string MosaicSizePage::MosaicSizeText() const
{
    return lbmosaicsize->text().toStdString();
}

void MosaicSizePage::ShowCellCount(const std::string& text)
{
    // lbcellcount is created only for the Tile panel, in the constructor.
    lbcellcount->setText(QString::fromStdString(text));
}

} // namespace qx::ui
