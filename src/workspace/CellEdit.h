#pragma once

#include "imaging/TBitmap32.h"
#include "layout/TMosaicCell.h"
#include "matching/TileAssignment.h"

#include <vector>

namespace qx {

struct Session;

// One cell edit as undo and redo need it: the cell's record and the mosaic
// pixels under its rectangle, before and after, and whether the edit
// counted its new photo as used (Change does, applying a candidate does
// not).
struct TCellEdit {
    TCellRef Cell;
    TRect Area; // the cell's rectangle cut to the mosaic's pages
    TMosaicCell Before;
    TMosaicCell After;
    std::vector<TColor32> PixelsBefore;
    std::vector<TColor32> PixelsAfter;
    bool CountsNewPhoto = false;
};

// Takes the cell and its pixels as they are before an edit.
TCellEdit BeginCellEdit(Session& session, TCellRef cell, bool countsNewPhoto);
// Draws the edited cell into the mosaic (its bitmap or its pages, as
// SessionMosaic gives them; DrawCell as the render draws it) and takes the cell and its pixels as they are then. Throws
// QuiltixError when the photo cannot be decoded.
void FinishCellEdit(Session& session, TCellEdit& edit);

// Puts the cell and its pixels back to the state before (undo) or after
// (redo) the edit, and moves the use count the edit gave its photo. The
// hover and selection flags stay as they are now.
void RevertCellEdit(Session& session, const TCellEdit& edit);
void ReapplyCellEdit(Session& session, const TCellEdit& edit);

} // namespace qx
