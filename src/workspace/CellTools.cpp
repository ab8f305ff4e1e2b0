/*
 * Implements the cell tools Cell Info, Change and Pick on top of hit testing, candidate search and
 * cell edits, plus the undo history for those edits. Every tool entry taking a point clears the
 * selection first, so a click on no cell still drops it. Change returns a TCellEdit made around
 * AssignCell that a CellEditHistory can record; Undo and Redo then move a cursor through the
 * recorded edits.
 */
#include "workspace/CellTools.h"

#include "session/Session.h"
#include "workspace/CellHitTest.h"

namespace qx {

namespace {

// The candidates a cell would have if it did not count as a neighbour that
// already shows its own photo.
int GoodPhotoCount(Session& session, TCellRef ref)
{
    TMosaicCell& cell = CellAt(session.CurrentProject, ref);
    const bool hadPhoto = cell.HasPhoto;
    // The flag is cleared only around the search and set back to what it was, so the cell's record
    // is unchanged afterwards.
    cell.HasPhoto = false;
    const int count = PickCandidate(session, ref.Layer, ref.Index).CandidateCount;
    CellAt(session.CurrentProject, ref).HasPhoto = hadPhoto;
    return count;
}

// Every tool click first clears the selection, then looks for its cell.
std::optional<TCellRef> HitAfterClearingSelection(Session& session, TPoint mosaicPoint)
{
    ClearSelected(session.CurrentProject);
    return HitTestCell(session.CurrentProject, mosaicPoint);
}

} // namespace

std::string FileNameText(const Session& session, int photoIndex)
{
    const auto& list = session.RenderCellImgList;
    // A negative index, as well as one past the list's end, gets the missing text instead of
    // indexing the list.
    if (photoIndex < 0 || static_cast<std::size_t>(photoIndex) >= list.size())
        return "file name: (photo list missing)";
    return "file name: " + list[static_cast<std::size_t>(photoIndex)];
}

std::string FinalDifferenceText(const TMosaicCell& cell)
{
    return "Final Difference: " + std::to_string(cell.FinalDifference);
}

std::string CellPositionText(const TMosaicCell& cell)
{
    return "Cell Position: x" + std::to_string(cell.CellRect.Left) + " y" + std::to_string(cell.CellRect.Top);
}

TStatusTexts CellInfo(Session& session, TCellRef ref)
{
    TqxProject07& project = session.CurrentProject;
    ClearSelected(project);
    // The cell is selected before the count is taken, and GoodPhotoCount leaves the photo flag as
    // it found it.
    CellAt(project, ref).Selected = true;
    const int good = GoodPhotoCount(session, ref);
    const TMosaicCell& cell = CellAt(project, ref);
    return TStatusTexts{CellPositionText(cell), "Good pic count = " + std::to_string(good), FinalDifferenceText(cell),
                        FileNameText(session, cell.PhotoIndex)};
}

TStatusTexts EmptyCellInfo(const Session& session, TCellRef cell)
{
    return TStatusTexts{CellPositionText(CellAt(session.CurrentProject, cell)), "This cell has no photo.", "", ""};
}

std::optional<TStatusTexts> CellInfoAt(Session& session, TPoint mosaicPoint)
{
    if (const std::optional<TCellRef> hit = HitAfterClearingSelection(session, mosaicPoint))
        return CellInfo(session, *hit);
    return std::nullopt;
}

TCellEdit ChangeCell(Session& session, TCellRef cell)
{
    ClearSelected(session.CurrentProject);
    // The edit takes its Before record and pixels while the cell still has its old photo flag, so
    // undo brings the flag back.
    TCellEdit edit = BeginCellEdit(session, cell, true);
    CellAt(session.CurrentProject, cell).HasPhoto = false;
    AssignCell(session, cell.Layer, cell.Index);
    FinishCellEdit(session, edit);
    return edit;
}

std::optional<TCellEdit> ChangeCellAt(Session& session, TPoint mosaicPoint)
{
    if (const std::optional<TCellRef> hit = HitAfterClearingSelection(session, mosaicPoint))
        return ChangeCell(session, *hit);
    return std::nullopt;
}

TCellRef PickTarget(Session& session, TCellRef cell)
{
    ClearSelected(session.CurrentProject);
    return cell;
}

std::optional<TCellRef> PickTargetAt(Session& session, TPoint mosaicPoint)
{
    return HitAfterClearingSelection(session, mosaicPoint);
}

void CellEditHistory::Record(TCellEdit edit)
{
    // Drops the redoable edits beyond done_: with three edits and one undone, done_ is 2, the
    // third is discarded and the new edit takes its place.
    edits_.resize(done_);
    edits_.push_back(std::move(edit));
    done_ = edits_.size();
    unsaved_ = true;
}

std::optional<TCellRef> CellEditHistory::Undo(Session& session)
{
    if (!CanUndo())
        return std::nullopt;
    // done_ counts the applied edits, so the newest applied one sits at done_ - 1.
    const TCellEdit& edit = edits_[--done_];
    RevertCellEdit(session, edit);
    // Undo marks the project unsaved too, since the cells now differ from what was last rendered
    // or saved.
    unsaved_ = true;
    return edit.Cell;
}

std::optional<TCellRef> CellEditHistory::Redo(Session& session)
{
    if (!CanRedo())
        return std::nullopt;
    const TCellEdit& edit = edits_[done_++];
    ReapplyCellEdit(session, edit);
    unsaved_ = true;
    return edit.Cell;
}

void CellEditHistory::Clear()
{
    edits_.clear();
    done_ = 0;
    unsaved_ = false;
}

} // namespace qx
