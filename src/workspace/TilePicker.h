#pragma once

#include "imaging/TBitmap24.h"
#include "imaging/TBitmap32.h"
#include "matching/Candidates.h"
#include "workspace/CellEdit.h"

namespace qx {

struct Session;

// The difference a candidate is shown with: Trunc(sqrt(Difference / 64)).
int ShownDifference(int difference);

// The picker shows four candidates at a time and scrolls one entry a step.
inline constexpr int kPickerPictures = 4;
inline constexpr int kPickerPictureSize = 128;
int PickerScrollMaximum(int count);

// The keyboard's place in the picker: the chosen entry and the first one
// shown.
struct TPickerFocus {
    int Entry = 0;
    int First = 0;
    bool operator==(const TPickerFocus&) const = default;
};
// One step (-1 or 1) from `from` in a list of `count` entries: the entry
// stays inside the list, and the first shown entry moves the least that
// keeps the chosen one among the four shown.
TPickerFocus StepPickerFocus(TPickerFocus from, int count, int step);

// The candidates of the target cell, best first, searched as if the cell
// held no photo and its photo were one use less (both put back after).
TCandidateList BuildPickList(Session& session, TCellRef target);

// The candidate as it would look in the cell: its photo is loaded into the
// scratch bitmap (decoded at the smallest scale covering the picture; a
// file that cannot be read leaves the photo loaded before), cropped to the
// cell's aspect, greyed, toned and mirrored there, then fitted into
// `picture`. False, leaving `picture` alone, while the scratch bitmap holds
// no photo yet.
bool PrepareCandidatePicture(const Session& session, TCellRef target, const TCandidate& candidate,
                             TBitmap32& scratch, TBitmap24& picture);

// Puts the candidate's photo into the target cell as the picker does (no
// use count changes, rotation and candidate count kept) and draws the cell
// into the mosaic bitmap. Throws QuiltixError when the photo cannot be
// decoded.
TCellEdit ApplyCandidate(Session& session, TCellRef target, const TCandidate& candidate);

} // namespace qx
