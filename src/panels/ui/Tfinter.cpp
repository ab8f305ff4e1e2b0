/*
 * Advanced panel built on ModePanel with a cell size page and an AdvancedRenderPage. Its overrides
 * of PageOutput, SizeInputsComplete and ShowPageLabels let the render page's page output controls
 * take part in the size computation. Update gathers every page's controls, plus the curves held in
 * the session, into TAdvancedSettings. The render page's two buttons open the shared curve editor
 * on the current project, in Enhance or Alpha mode.
 */
#include "panels/ui/Tfinter.h"

#include "imaging/ui/Tfpedit.h"
#include "panels/AdvancedSettings.h"
#include "panels/ui/AdvancedRenderPage.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/CellSizePage.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/MatchGroups.h"
#include "panels/ui/MosaicSizePage.h"
#include "panels/ui/OutputPage.h"
#include "panels/ui/ShapeChoice.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

namespace qx::ui {

Tfinter::Tfinter(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, Tfpedit& curveEditor,
                 QWidget* parent)
    : ModePanel(session, interaction, monitor, TPanelKind::Advanced,
                QStringLiteral("Quiltix - Advanced Mode control panel"), Qt::Window, parent),
      curveEditor_(curveEditor)
{
    BuildSharedPages(QStringLiteral("Cell Photos"));
    Cells = BuildCellSizePage();
    Render = new AdvancedRenderPage(interaction, Pages);
    AddPages({{MainImage, QStringLiteral("Main Image")},
              {Photos, QStringLiteral("Cell Photos")},
              {Size, QStringLiteral("Mosaic Size")},
              {Cells, QStringLiteral("Mosaic Cell ")},
              {Render, QStringLiteral("Render Option")},
              {Output, QStringLiteral("Output")}},
             QSize(535, 647));
    // A change to the page output settings runs the same handler as the size controls, so the size
    // is worked out again.
    connect(Render, &AdvancedRenderPage::PageOutputChanged, this, &Tfinter::cbpsiChange);
    connect(Render->Button1, &QPushButton::clicked, this, &Tfinter::Button1Click);
    connect(Render->Button3, &QPushButton::clicked, this, &Tfinter::Button3Click);
}

void Tfinter::OpenForNewProject()
{
    // The setup runs only on the first opening, so later openings keep the directory and the shape
    // choice. If the library has no shapes, FillShapeList yields false, opened_ stays false, and
    // the setup runs again on the next opening.
    if (!opened_) {
        ResetProjectDirectory();
        opened_ = FillShapeList();
    }
    // Shown, raised and activated, so a panel that is already open comes to the front.
    show();
    raise();
    activateWindow();
}

void Tfinter::btupdateallClick()
{
    RunUpdate();
}

void Tfinter::Button1Click()
{
    curveEditor_.OpenFor(TCurveEditorMode::Enhance, project_);
}

void Tfinter::Button3Click()
{
    curveEditor_.OpenFor(TCurveEditorMode::Alpha, project_);
}

TMosaicSizeResult Tfinter::Update(TqxProject07& project)
{
    TAdvancedSettings settings;
    settings.MainImage = MainImage->Choice();
    settings.Size = Size->Controls();
    settings.CellWidth = Cells->CellWidth();
    settings.CellHeight = Cells->CellHeight();
    settings.Pattern = Shape().Choice();
    settings.MonoCellPreview = Photos->MonoCellPreview();
    settings.Render = Render->RenderControls();
    settings.Border = Render->Border.Border();
    settings.Match = Render->Match->Controls();
    settings.Pages = Render->PageOutput();
    // The curves come from the session, not from a page, so edits made in the curve editor reach
    // the project through it.
    settings.EnhanceCurve = session_.Curves.EnhancePoints;
    settings.AlphaCurve = session_.Curves.AlphaPoints;
    return UpdateAdvancedProject(settings, project);
}

TPageOutputControls Tfinter::PageOutput() const
{
    return Render->PageOutput();
}

bool Tfinter::SizeInputsComplete() const
{
    // Only the render page's page edits are checked; the size counts as not ready until they are
    // filled.
    return Render->PageEditsFilled();
}

void Tfinter::ShowPageLabels(const TMosaicSizeResult& result)
{
    Render->ShowPageLabels(result);
}

} // namespace qx::ui
