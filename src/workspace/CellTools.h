#pragma once

#include "workspace/CellEdit.h"
#include "workspace/ViewGeometry.h"

#include <array>
#include <optional>
#include <string>

namespace qx {

struct Session;

// The four texts of the main window's status bar: position, good-photo
// count, final difference, file name.
using TStatusTexts = std::array<std::string, 4>;

// "file name: " and the cell image list's entry for the photo, or
// "(photo list missing)" when the list has no such entry.
std::string FileNameText(const Session& session, int photoIndex);
std::string FinalDifferenceText(const TMosaicCell& cell);
// "Cell Position: x<left> y<top>", the first status text.
std::string CellPositionText(const TMosaicCell& cell);

// Each tool has two entries: one for a cell the caller names (the keyboard's
// cell cursor), and one for a mosaic point, which clears the selection and
// acts on the cell HitTestCell finds there, or does nothing when none is.

// Cell Info: clears the selection, selects the cell and describes it. The
// good-photo count is the candidate count of a search made with the cell's
// own photo flag cleared (and restored after).
TStatusTexts CellInfo(Session& session, TCellRef cell);
std::optional<TStatusTexts> CellInfoAt(Session& session, TPoint mosaicPoint);
// Cell Info of a cell without a photo: its position and that it has none.
TStatusTexts EmptyCellInfo(const Session& session, TCellRef cell);

// Change: clears the selection and gives the cell a fresh automatic choice
// (AssignCell, which counts the new photo as used and leaves the old one's
// count), then draws it into the mosaic bitmap. A cell for which no photo
// qualifies is left without one, undrawn. Throws QuiltixError when the
// photo cannot be decoded.
TCellEdit ChangeCell(Session& session, TCellRef cell);
std::optional<TCellEdit> ChangeCellAt(Session& session, TPoint mosaicPoint);

// Pick: clears the selection and names the cell to pick a photo for.
TCellRef PickTarget(Session& session, TCellRef cell);
std::optional<TCellRef> PickTargetAt(Session& session, TPoint mosaicPoint);

// Undo and redo of cell edits, newest last. Recording an edit drops what
// could be redone.
class CellEditHistory {
public:
    void Record(TCellEdit edit);
    // The cell put back, or nothing when there is nothing to undo (redo).
    std::optional<TCellRef> Undo(Session& session);
    std::optional<TCellRef> Redo(Session& session);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < edits_.size(); }
    // Edits since the last render or save, undone ones included.
    bool Unsaved() const { return unsaved_; }
    void MarkSaved() { unsaved_ = false; }
    // A new render replaces every cell: nothing can be undone any more.
    void Clear();

private:
    std::vector<TCellEdit> edits_;
    std::size_t done_ = 0;
    bool unsaved_ = false;
};

} // namespace qx
