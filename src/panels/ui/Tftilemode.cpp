/*
 * Runs the Tile panel and keeps the cell size and cell count in step with the tile size typed on
 * the Tile Size page. Changing the tile width, height or unit emits TileSizeChanged, which runs
 * etilewdChange. That handler turns the tile into a pixel cell at the wall's resolution, shows the
 * corrected texts, stores the cell size in project_ and refreshes the count on the Mosaic Size
 * page. Update gathers every page's controls into one TTileSettings for UpdateTileProject, and the
 * two summary methods read the project's cell and the tile texts as typed.
 */
#include "panels/ui/Tftilemode.h"

#include "common/QuiltixError.h"
#include "panels/CellLabels.h"
#include "panels/CellSize.h"
#include "panels/Resolutions.h"
#include "panels/TileSettings.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/MatchGroups.h"
#include "panels/ui/MosaicSizePage.h"
#include "panels/ui/OutputPage.h"
#include "panels/ui/ShapeChoice.h"
#include "panels/ui/TileSizePage.h"
#include "session/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace qx::ui {

namespace {

// Only the wall fields of the Mosaic Size page go into the tile settings: custom width and height
// text, unit, orientation, fit and edges. The resolution index is not among them.
TTileWallControls WallOf(const MosaicSizePage& page)
{
    const TMosaicSizeControls size = page.Controls();
    return {size.CustomWidthText, size.CustomHeightText, size.CustomUnit, size.Orientation, size.Fit, size.Edges};
}

} // namespace

Tftilemode::Tftilemode(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, QWidget* parent)
    : ModePanel(session, interaction, monitor, TPanelKind::Tile,
                QStringLiteral("Tile Mosaic Construction ------- Control Panel"), Qt::Window, parent)
{
    // This constructor creates only Tiles and Render. The other four pages handed to AddPages are
    // used as already set, so this call has to come first.
    BuildSharedPages(QStringLiteral("Mosaic Tiles"));
    Tiles = new TileSizePage(session.Masks, Pages);
    Render = new MatchGroups({QStringLiteral("Tile Repeat Control Options"),
                              QStringLiteral("Limit repeat time of each Tile"), false, 100},
                             kTileMatchDefaults, Pages);
    AddPages({{MainImage, QStringLiteral("Main Image")},
              {Photos, QStringLiteral("Mosaic Tiles")},
              {Tiles, QStringLiteral("Tile Size")},
              {Size, QStringLiteral("Mosaic Size")},
              {Render, QStringLiteral("Render Option")},
              {Output, QStringLiteral("Output")}},
             QSize(519, 633));
    // Each keystroke in either edit and each unit change recomputes the cell at once, not only on
    // Update.
    connect(Tiles, &TileSizePage::TileSizeChanged, this, &Tftilemode::etilewdChange);
}

void Tftilemode::btupdateallClick()
{
    RunUpdate();
}

void Tftilemode::etilewdChange()
{
    // The wall's resolution is fixed, so the count shown here is the one the
    // summary and the project get, also before the first size recomputation.
    const int ppi = PpiForIndex(TPanelKind::Tile, Size->Controls().PpiIndex);
    // The conversion may throw a QuiltixError for unusable input. The error is shown, and neither
    // the page nor the project changes.
    TTileCellSize tile;
    try {
        tile = ComputeTileCellSize(Tiles->TileWidthText(), Tiles->TileHeightText(), Tiles->Unit(), ppi);
    } catch (const QuiltixError& error) {
        ShowError(QStringLiteral("Error"), QString::fromUtf8(error.what()));
        return;
    }
    // When the conversion is not applied, the page keeps what it showed before.
    if (!tile.Applied)
        return;
    Tiles->ShowTileSize(tile);
    // The corrected texts, cell and aspect are on screen by now. Without CountShown, the project's
    // cell size and the count are left alone.
    if (!tile.CountShown)
        return;
    ApplyCellSize(tile.CellWidth, tile.CellHeight, project_);
    Size->ShowCellCount(CellCountText(ChosenCellCount()));
}

TMosaicSizeResult Tftilemode::Update(TqxProject07& project)
{
    TTileSettings settings;
    settings.MainImage = MainImage->Choice();
    settings.TileWidthText = Tiles->TileWidthText();
    settings.TileHeightText = Tiles->TileHeightText();
    settings.TileUnit = Tiles->Unit();
    settings.Pattern = Shape().Choice();
    settings.Wall = WallOf(*Size);
    settings.MonoCellPreview = Photos->MonoCellPreview();
    settings.Match = Render->Controls();
    // The settings are built afresh from the controls on every update. Only the size part of the
    // result goes back to the caller.
    return UpdateTileProject(settings, project).Size;
}

void Tftilemode::ecwChange()
{
    // Changes on the shared size page also go through the tile computation, so the cell always
    // follows from the tile and the wall's resolution.
    etilewdChange();
}

ShapeChoice& Tftilemode::Shape() const
{
    // The tile shape chooser sits on the Tile Size page, not on a shared page.
    return *Tiles->Shape;
}

// The cells in pixels, as the "Tile Size" page shows them, and the tile
// as typed beside them.
std::pair<QString, QString> Tftilemode::SummaryCellSize() const
{
    return {QString::number(project_.CellWidth), QString::number(project_.CellHeight)};
}

void Tftilemode::AddToSummary(TProjectSummary& summary) const
{
    // The texts are used as typed, not corrected. For example, "2", "3" and unit "inch" give "2 x
    // 3 inch".
    summary.TileSize = Tiles->TileWidthText() + " x " + Tiles->TileHeightText() + " " +
                       Tiles->cbtileinch->currentText().toStdString();
}

} // namespace qx::ui
