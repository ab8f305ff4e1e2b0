/*
 * Builds the Beginner panel from the shared ModePanel pages plus a cell size page and
 * BeginnerOptionsPage. It turns their current values into a TBeginnerSettings. Update and
 * AddToSummary both read the pages again through Settings, so the project and the summary follow
 * what is on screen at the time of each call.
 */
#include "panels/ui/Tfbeginner.h"

#include "panels/BeginnerSettings.h"
#include "panels/ui/BeginnerOptionsPage.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/CellSizePage.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/MosaicSizePage.h"
#include "panels/ui/OutputPage.h"
#include "panels/ui/ShapeChoice.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace qx::ui {

Tfbeginner::Tfbeginner(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, QWidget* parent)
    : ModePanel(session, interaction, monitor, TPanelKind::Beginner, QStringLiteral("Quiltix - Beginner Mode"),
                Qt::Dialog | Qt::WindowStaysOnTopHint, parent)
{
    // Runs before AddPages, which lists MainImage, Photos, Size and Output next to the two pages
    // built here; the pairs give the tab order and captions.
    BuildSharedPages(QStringLiteral("Cell Photos"));
    Cells = BuildCellSizePage();
    Options = new BeginnerOptionsPage(interaction, Pages);
    AddPages({{MainImage, QStringLiteral("Main Image")},
              {Photos, QStringLiteral("Cell Photos")},
              {Size, QStringLiteral("Mosaic Size")},
              {Cells, QStringLiteral("Cell Size")},
              {Options, QStringLiteral("Options")},
              {Output, QStringLiteral("Output")}},
             QSize(447, 536));
}

void Tfbeginner::btupdateallClick()
{
    RunUpdate();
}

TBeginnerSettings Tfbeginner::Settings() const
{
    TBeginnerSettings settings;
    settings.MainImage = MainImage->Choice();
    settings.Size = Size->Controls();
    settings.CellWidth = Cells->CellWidth();
    settings.CellHeight = Cells->CellHeight();
    settings.Pattern = Shape().Choice();
    settings.MonoCellPreview = Photos->MonoCellPreview();
    // Options fills its own fields last, into the settings already filled from the other pages.
    Options->ReadInto(settings);
    return settings;
}

TMosaicSizeResult Tfbeginner::Update(TqxProject07& project)
{
    // Settings are read from the pages on every update; the returned result carries the computed
    // mosaic size.
    return UpdateBeginnerProject(Settings(), project);
}

void Tfbeginner::AddToSummary(TProjectSummary& summary) const
{
    // ChangedOptions comes from the same page values that Update uses.
    summary.ChangedOptions = BeginnerChangedOptions(Settings());
}

} // namespace qx::ui
