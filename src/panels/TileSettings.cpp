/*
 * Turns the Tile panel's settings into project fields. TileSizeControls lays the wall entries over
 * the panel's default size controls. UpdateTileProject runs every check and the tile cell size
 * computation before ResetDefaults, so a throw from any of them leaves the project as it was.
 * After the reset the order matters: the main image and the size recomputation come first, then
 * the tile's cell size overwrites the cell dimensions, and the pattern, edge fit, render, match
 * and curve settings follow.
 */
#include "panels/TileSettings.h"

#include "panels/CellRenderControls.h"
#include "panels/EdgeChoice.h"
#include "panels/Resolutions.h"
#include "project/TqxProject07.h"

namespace qx {

namespace {

constexpr int kMaxTileRepeatRadius = 100;
// Tiles keep their own colours: both curves lie flat at a strength of 5.
constexpr TCurvePoint kFlatCurvePoint{0, 5};

TCurvePoints FlatCurve()
{
    TCurvePoints points;
    points.fill(kFlatCurvePoint);
    return points;
}

} // namespace

// Fields the wall does not carry, such as PpiIndex, keep the Tile panel defaults.
TMosaicSizeControls TileSizeControls(const TTileWallControls& wall)
{
    TMosaicSizeControls size = DefaultSizeControls(TPanelKind::Tile);
    size.CustomWidthText = wall.WidthText;
    size.CustomHeightText = wall.HeightText;
    size.CustomUnit = wall.Unit;
    size.Orientation = wall.Orientation;
    size.Fit = wall.Fit;
    size.Edges = wall.Edges;
    return size;
}

TTileUpdateResult UpdateTileProject(const TTileSettings& settings, TqxProject07& project)
{
    const TMosaicSizeControls size = TileSizeControls(settings.Wall);
    CheckMainImageChoice(settings.MainImage);
    CheckCustomSizeTexts(TPanelKind::Tile, size);
    // PpiIndex is never set from the wall, so this is always the resolution at the default index.
    const int ppi = PpiForIndex(TPanelKind::Tile, size.PpiIndex);
    TTileUpdateResult result;
    result.Tile = ComputeTileCellSize(settings.TileWidthText, settings.TileHeightText, settings.TileUnit, ppi);

    project.ResetDefaults();
    ApplyMainImageChoice(settings.MainImage, project);
    result.Size = RecomputeMosaicSize(TPanelKind::Tile, size, TPageOutputControls{}, settings.MainImage.Width,
                                      settings.MainImage.Height, project);
    // The smallest tile the corrections allow, 0.4 inch or 10 mm, still
    // makes a cell of 37 pixels at this panel's fixed resolution.
    if (result.Tile.Applied) {
        project.CellWidth = result.Tile.CellWidth;
        project.CellHeight = result.Tile.CellHeight;
    }
    ApplyPatternChoice(settings.Pattern, project);
    ApplyEdgeFit(size.Edges, TPanelKind::Tile, result.Size, project);

    ApplyCellRenderControls(TCellRenderControls{}, project);
    ApplyMatchControls(settings.Match, kMaxTileRepeatRadius, project);
    project.EnhanceCurve = FlatCurve();
    project.AlphaCurve = FlatCurve();
    return result;
}

} // namespace qx
