#include "workspace/CellEdit.h"

#include "render/TileDrawing.h"
#include "session/Session.h"

#include <algorithm>

namespace qx {

namespace {

std::vector<TColor32> CopyArea(const TBitmap32& bitmap, const TRect& area)
{
    std::vector<TColor32> pixels;
    pixels.reserve(static_cast<std::size_t>(std::max(0, area.Width())) * std::max(0, area.Height()));
    for (int y = area.Top; y < area.Bottom; ++y)
        pixels.insert(pixels.end(), bitmap.ScanLine(y) + area.Left, bitmap.ScanLine(y) + area.Right);
    return pixels;
}

void PasteArea(TBitmap32& bitmap, const TRect& area, const std::vector<TColor32>& pixels)
{
    auto from = pixels.begin();
    for (int y = area.Top; y < area.Bottom; ++y, from += area.Width())
        std::copy(from, from + area.Width(), bitmap.ScanLine(y) + area.Left);
}

TRect AreaOf(const TBitmap32& bitmap, const TRect& r)
{
    TRect area{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bitmap.Width()),
               std::min(r.Bottom, bitmap.Height())};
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
    PasteArea(session.MosaicBitmap, edit.Area, pixels);
}

} // namespace

TCellEdit BeginCellEdit(const Session& session, TCellRef cell, bool countsNewPhoto)
{
    TCellEdit edit;
    edit.Cell = cell;
    edit.Before = CellAt(session.CurrentProject, cell);
    edit.Area = AreaOf(session.MosaicBitmap, edit.Before.CellRect);
    edit.PixelsBefore = CopyArea(session.MosaicBitmap, edit.Area);
    edit.CountsNewPhoto = countsNewPhoto;
    return edit;
}

void FinishCellEdit(Session& session, TCellEdit& edit)
{
    TBitmap32& mosaic = session.MosaicBitmap;
    DrawCell(session, edit.Cell.Layer, edit.Cell.Index, mosaic, {0, 0, mosaic.Width(), mosaic.Height()});
    edit.After = CellAt(session.CurrentProject, edit.Cell);
    edit.PixelsAfter = CopyArea(session.MosaicBitmap, edit.Area);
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
