#include "workspace/CellEdit.h"

#include "render/TileDrawing.h"
#include "session/Session.h"
#include "workspace/SessionMosaic.h"

#include <algorithm>

namespace qx {

namespace {

std::vector<TColor32> PixelsOf(const TBitmap32& part)
{
    return {part.Bits(), part.Bits() + static_cast<std::size_t>(part.Width()) * part.Height()};
}

std::vector<TColor32> CopyArea(Session& session, const TRect& area)
{
    TBitmap32 part;
    SessionMosaic(session).Pixels().CopyRect(area, part);
    return PixelsOf(part);
}

void PasteArea(Session& session, const TRect& area, const std::vector<TColor32>& pixels)
{
    TBitmap32 part(area.Width(), area.Height());
    std::copy(pixels.begin(), pixels.end(), part.Bits());
    SessionMosaic(session).Pixels().PasteRect(area, part);
}

// Cut to where pages are drawn: a page reaching beyond the mosaic shows the
// part of a cell that lies beyond it, as the render draws it there.
TRect AreaOf(Session& session, const TRect& r)
{
    const TRect extent = SessionMosaic(session).Pixels().Extent();
    TRect area{std::max(r.Left, extent.Left), std::max(r.Top, extent.Top), std::min(r.Right, extent.Right),
               std::min(r.Bottom, extent.Bottom)};
    if (area.Width() <= 0 || area.Height() <= 0)
        return {};
    return area;
}

void AdjustUse(Session& session, const TMosaicCell& cell, int by)
{
    if (cell.PhotoIndex >= 0 && cell.PhotoIndex < session.PhotoIndex.TileInfoCount())
        session.PhotoIndex.TileInfo(cell.PhotoIndex).UsedCount += by;
}

void Restore(Session& session, const TCellEdit& edit, const TMosaicCell& record, const std::vector<TColor32>& pixels)
{
    TMosaicCell& cell = CellAt(session.CurrentProject, edit.Cell);
    const bool hovered = cell.Hovered;
    const bool selected = cell.Selected;
    cell = record;
    cell.Hovered = hovered;
    cell.Selected = selected;
    PasteArea(session, edit.Area, pixels);
}

} // namespace

TCellEdit BeginCellEdit(Session& session, TCellRef cell, bool countsNewPhoto)
{
    TCellEdit edit;
    edit.Cell = cell;
    edit.Before = CellAt(session.CurrentProject, cell);
    edit.Area = AreaOf(session, edit.Before.CellRect);
    edit.PixelsBefore = CopyArea(session, edit.Area);
    edit.CountsNewPhoto = countsNewPhoto;
    return edit;
}

void FinishCellEdit(Session& session, TCellEdit& edit)
{
    // The cell is drawn into a copy of its area, so it is drawn the same
    // way whether the area lies in one bitmap or across pages.
    SessionMosaic mosaic(session);
    TMosaicPixels& pixels = mosaic.Pixels();
    TBitmap32 part;
    pixels.CopyRect(edit.Area, part);
    DrawCell(session, edit.Cell.Layer, edit.Cell.Index, part, edit.Area);
    pixels.PasteRect(edit.Area, part);
    edit.After = CellAt(session.CurrentProject, edit.Cell);
    edit.PixelsAfter = PixelsOf(part);
}

void RevertCellEdit(Session& session, const TCellEdit& edit)
{
    Restore(session, edit, edit.Before, edit.PixelsBefore);
    if (edit.CountsNewPhoto && edit.After.HasPhoto)
        AdjustUse(session, edit.After, -1);
}

void ReapplyCellEdit(Session& session, const TCellEdit& edit)
{
    Restore(session, edit, edit.After, edit.PixelsAfter);
    if (edit.CountsNewPhoto && edit.After.HasPhoto)
        AdjustUse(session, edit.After, +1);
}

} // namespace qx
