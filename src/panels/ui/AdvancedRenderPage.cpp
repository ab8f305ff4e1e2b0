/*
 * Builds the Advanced panel's render page and reads its controls back. The constructor puts the
 * cell options and curve buttons in the left column, a MatchGroups beside them, and the page
 * output group across the bottom of one grid. RenderControls and PageOutput copy widget states
 * into plain structs, and ShowPageLabels writes the texts of a size recomputation back. The four
 * page output controls all report through the one PageOutputChanged signal. The enhance and blend
 * sliders and their value labels are made hidden, yet their values still go into RenderControls.
 */
#include "panels/ui/AdvancedRenderPage.h"

#include "common/ui/Captions.h"
#include "panels/ui/MatchGroups.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace qx::ui {

namespace {

// Makes a hidden 0..255 slider that takes no input from the user but keeps the value set here,
// which RenderControls reads.
QSlider* HiddenBar(const QString& name, int value, QWidget* parent)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setAccessibleName(name);
    bar->setRange(0, 255);
    bar->setValue(value);
    bar->hide();
    return bar;
}

QLineEdit* PageEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("1024"), parent);
    edit->setAccessibleName(name);
    // The validator lets empty text stand while typing, so an edit can be left empty;
    // PageEditsFilled tells callers when that is so.
    edit->setValidator(new QIntValidator(0, 32768, edit));
    // Room for the longest page side, "32768", in whatever font is in use.
    edit->setMaximumWidth(std::max(70, edit->fontMetrics().horizontalAdvance(QStringLiteral("327680")) + 12));
    return edit;
}

} // namespace

AdvancedRenderPage::AdvancedRenderPage(UserInteraction& interaction, QWidget* parent) : QWidget(parent)
{
    // Made in reading order, which the Tab key follows: the left column,
    // then the right one, then the page output below both.
    QWidget* cellOptions = BuildCellOptions(interaction);
    QWidget* curveButtons = BuildCurveButtons();
    Match = new MatchGroups({QStringLiteral("Cell Repeat Control Options"),
                             QStringLiteral("Limit repeat time of each image file"), true, 999999},
                            kAdvancedMatchDefaults, this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(cellOptions, 0, 0);
    grid->addWidget(curveButtons, 1, 0);
    // The match groups span rows 0 and 1 of the right column, beside both left groups.
    grid->addWidget(Match, 0, 1, 2, 1);
    grid->addWidget(BuildPageOutput(), 2, 0, 1, 2);
    // The empty stretching row 3 takes spare height, so the groups stay packed at the top.
    grid->setRowStretch(3, 1);
    // The random level and the three hidden sliders share one slot, which refreshes every value
    // label at once.
    connect(Match, &MatchGroups::RandomLevelChanged, this, &AdvancedRenderPage::tbrandomChange);
    // The sliders exist only after BuildCellOptions above, so these connections must come after
    // it.
    for (QSlider* bar : {tbenhance, tbalphablendmain, tbalphablendpen})
        connect(bar, &QSlider::valueChanged, this, &AdvancedRenderPage::tbrandomChange);
}

QWidget* AdvancedRenderPage::BuildCellOptions(UserInteraction& interaction)
{
    QGroupBox* group = CaptionGroup(QStringLiteral("Cell Options :  Crop,Mirror,Border ..."), this);
    // Each control starts from a default-constructed TCellRenderControls, so the page opens with
    // the values that struct holds.
    const TCellRenderControls defaults;
    cbcropcell = CaptionCheckBox(QStringLiteral("Crop Cell Image"), defaults.CropCellImage, group);
    cbmonocell = CaptionCheckBox(QStringLiteral("Monochrome Cell Image"), defaults.MonoCellImage, group);
    cbhf = CaptionCheckBox(QStringLiteral("Allow Horizontal Flip"), defaults.AllowHorzFlip, group);
    cbvf = CaptionCheckBox(QStringLiteral("Allow Vertical Flip"), defaults.AllowVertFlip, group);
    tbenhance = HiddenBar(QStringLiteral("Enhance Level"), defaults.EnhanceLevel, group);
    tbalphablendmain = HiddenBar(QStringLiteral("Main Image Blend"), defaults.AlphaBlendMain, group);
    tbalphablendpen = HiddenBar(QStringLiteral("Cell Image Blend"), defaults.AlphaBlendPen, group);
    lbce = ValueLabel(QStringLiteral("Enhance Level"), QString(), group);
    lbabm = ValueLabel(QStringLiteral("Main Image Blend"), QString(), group);
    lbabp = ValueLabel(QStringLiteral("Cell Image Blend"), QString(), group);
    // The value labels are kept for tbrandomChange to write, but they start hidden, like their
    // sliders.
    for (QLabel* hidden : {lbce, lbabm, lbabp})
        hidden->hide();
    auto* grid = new QGridLayout(group);
    grid->addWidget(cbcropcell, 0, 0, 1, 2);
    grid->addWidget(cbmonocell, 1, 0, 1, 2);
    grid->addWidget(cbhf, 2, 0, 1, 2);
    grid->addWidget(cbvf, 3, 0, 1, 2);
    // The border rows take grid rows 4 and 5, below the four check boxes.
    Border = AddBorderRows(*grid, 4, interaction, group);
    return group;
}

QWidget* AdvancedRenderPage::BuildPageOutput()
{
    QGroupBox* group = CaptionGroup(QStringLiteral("MultiPage Output"), this);
    rbsinglepage = CaptionRadio(QStringLiteral("Single Page Output"), true, group);
    RadioButton3 = CaptionRadio(QStringLiteral("Multipage Output"), false, group);
    epgwdpx = PageEdit(QStringLiteral("Page Width ( pixels)"), group);
    epghtpx = PageEdit(QStringLiteral("Page Height ( pixels)"), group);
    lbmosaicsize2 = ValueLabel(QStringLiteral("Mosaic size"), QString(), group);
    pgwdinch = ValueLabel(QStringLiteral("Page width in inches"), QString(), group);
    pgwdcm = ValueLabel(QStringLiteral("Page width in centimetres"), QString(), group);
    pghtinch = ValueLabel(QStringLiteral("Page height in inches"), QString(), group);
    pghtcm = ValueLabel(QStringLiteral("Page height in centimetres"), QString(), group);
    lbpagesize = ValueLabel(QStringLiteral("Each Page"), QString(), group);
    lbpagecount = ValueLabel(QStringLiteral("Page Count"), QString(), group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(rbsinglepage, 0, 0, 1, 2);
    grid->addWidget(RadioButton3, 0, 2, 1, 2);
    grid->addWidget(CaptionLabel(QStringLiteral("Page Width ( pixels)"), group), 1, 0);
    grid->addWidget(epgwdpx, 1, 1);
    grid->addWidget(pgwdinch, 1, 2);
    grid->addWidget(pgwdcm, 1, 3);
    grid->addWidget(CaptionLabel(QStringLiteral("Page Height ( pixels)"), group), 2, 0);
    grid->addWidget(epghtpx, 2, 1);
    grid->addWidget(pghtinch, 2, 2);
    grid->addWidget(pghtcm, 2, 3);
    grid->addWidget(lbmosaicsize2, 3, 0, 1, 4);
    grid->addWidget(lbpagesize, 4, 0, 1, 2);
    grid->addWidget(lbpagecount, 4, 2, 1, 2);
    // One lambda serves all four controls. A radio button's clicked signal fires for user clicks
    // and click() calls but not for setChecked, while textChanged fires on every edit, including
    // edits made from code.
    auto changed = [this] { emit PageOutputChanged(); };
    connect(rbsinglepage, &QRadioButton::clicked, this, changed);
    connect(RadioButton3, &QRadioButton::clicked, this, changed);
    connect(epgwdpx, &QLineEdit::textChanged, this, changed);
    connect(epghtpx, &QLineEdit::textChanged, this, changed);
    return group;
}

QWidget* AdvancedRenderPage::BuildCurveButtons()
{
    QGroupBox* group = CaptionGroup(QStringLiteral("Cell Image Enhance"), this);
    Button1 = CaptionButton(QStringLiteral("Cell Image Color Enhance"), group);
    Button3 = CaptionButton(QStringLiteral("Main Image Alpha Blend"), group);
    auto* column = new QVBoxLayout(group);
    column->addWidget(Button1);
    column->addWidget(Button3);
    return group;
}

TCellRenderControls AdvancedRenderPage::RenderControls() const
{
    // The braces follow the member order of TCellRenderControls: the four flags, then the enhance
    // level and the two blends.
    return {cbcropcell->isChecked(), cbmonocell->isChecked(), cbhf->isChecked(), cbvf->isChecked(),
            tbenhance->value(),      tbalphablendmain->value(), tbalphablendpen->value()};
}

TPageOutputControls AdvancedRenderPage::PageOutput() const
{
    // toInt gives 0 for empty or unparsable text, so check PageEditsFilled first wherever 0 must
    // mean that nothing was typed.
    return {rbsinglepage->isChecked(), epgwdpx->text().toInt(), epghtpx->text().toInt()};
}

bool AdvancedRenderPage::PageEditsFilled() const
{
    return !epgwdpx->text().isEmpty() && !epghtpx->text().isEmpty();
}

void AdvancedRenderPage::ShowPageLabels(const TMosaicSizeResult& result)
{
    // Copies each result text as it stands; nothing here formats numbers.
    lbmosaicsize2->setText(QString::fromStdString(result.SizeLabel));
    pgwdinch->setText(QString::fromStdString(result.Pages.WidthInch));
    pghtinch->setText(QString::fromStdString(result.Pages.HeightInch));
    pgwdcm->setText(QString::fromStdString(result.Pages.WidthCm));
    pghtcm->setText(QString::fromStdString(result.Pages.HeightCm));
    lbpagesize->setText(QString::fromStdString(result.Pages.EachPage));
    lbpagecount->setText(QString::fromStdString(result.Pages.PageCount));
}

void AdvancedRenderPage::tbrandomChange()
{
    // Runs on a random level change or on any slider change, and each time it refreshes the random
    // level display and all three slider labels.
    Match->ShowRandomLevel();
    lbce->setText(QString::number(tbenhance->value()));
    lbabm->setText(QString::number(tbalphablendmain->value()));
    lbabp->setText(QString::number(tbalphablendpen->value()));
}

} // namespace qx::ui
