/*
 * Names the edge choices and applies the chosen one at the end of a panel update. Only Trim
 * changes sizes: it rounds the mosaic down to whole cells, keeps the page no larger than the
 * mosaic, and refreshes the size result's page grid, label and huge-file flag so the caller sees
 * the trimmed mosaic.
 */
#include "panels/EdgeChoice.h"

#include "panels/MosaicSize.h"
#include "project/TqxProject07.h"

#include <algorithm>

namespace qx {

namespace {

// Rounds side down to a multiple of cellSide; for example, 1000 with 48-pixel cells gives 960. A
// side smaller than one cell, or a cell side below 1, is returned unchanged, which also keeps the
// modulo away from zero.
int WholeCells(int side, int cellSide)
{
    return side >= cellSide && cellSide >= 1 ? side - side % cellSide : side;
}

} // namespace

const char* EdgeChoiceCaption(TEdgeFit fit)
{
    switch (fit) {
    case TEdgeFit::Centre:
        return "Centre the cells on the page";
    case TEdgeFit::Trim:
        return "Trim to whole cells";
    case TEdgeFit::Keep:
        break;
    }
    // Keep, and any value outside the listed cases, falls through to this caption.
    return "Leave the strip at the right and bottom";
}

void ApplyEdgeFit(TEdgeFit fit, TPanelKind panel, TMosaicSizeResult& size, TqxProject07& project)
{
    project.EdgeFit = fit;
    if (fit != TEdgeFit::Trim)
        return;
    // Reads project.CellWidth and CellHeight, so ApplyCellSize must have run first.
    project.MosaicWidth = WholeCells(project.MosaicWidth, project.CellWidth);
    project.MosaicHeight = WholeCells(project.MosaicHeight, project.CellHeight);
    project.PageWidth = std::min(project.PageWidth, project.MosaicWidth);
    project.PageHeight = std::min(project.PageHeight, project.MosaicHeight);

    size.MosaicWidth = project.MosaicWidth;
    size.MosaicHeight = project.MosaicHeight;
    size.PageWidth = project.PageWidth;
    size.PageHeight = project.PageHeight;
    size.PageColumns = PagesNeeded(size.MosaicWidth, size.PageWidth);
    size.PageRows = PagesNeeded(size.MosaicHeight, size.PageHeight);
    size.SizeLabel = MosaicSizeLabel(panel, size.MosaicWidth, size.MosaicHeight);
    size.HugeFile = IsHugeMosaic(size.MosaicWidth, size.MosaicHeight);
}

} // namespace qx
