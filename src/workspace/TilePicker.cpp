/*
 * Backs the tile picker. BuildPickList searches the candidates for one cell,
 * PrepareCandidatePicture draws a candidate as it would look in that cell, and ApplyCandidate
 * writes a chosen candidate into the cell between BeginCellEdit and FinishCellEdit.
 * StepPickerFocus and PickerScrollMaximum keep the four-picture window over the list. The preview
 * and the stored cell both take their correction from CorrectionFor, so the picture matches the
 * result.
 */
#include "workspace/TilePicker.h"

#include "common/QuiltixError.h"
#include "imaging/ColorValue.h"
#include "imaging/ImageFunctions.h"
#include "matching/ChannelCorrection.h"
#include "matching/DifferenceMeasures.h"
#include "render/TilePreparation.h"
#include "session/Session.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

// The correction depends on the photo's feature, the cell's feature and the project's mono and
// enhance settings, so it is worked out again for each candidate.
TChannelCorrection CorrectionFor(const Session& session, TCellRef target, int photo)
{
    const TqxProject07& project = session.CurrentProject;
    return ChannelCorrectionOf(session.PhotoIndex.TileInfo(photo).Feature, CellAt(project, target).Feature,
                               project.MonoCellImage, project.EnhanceTable);
}

void LoadCandidatePhoto(const Session& session, int photo, TBitmap32& scratch)
{
    const auto& list = session.RenderCellImgList;
    // An index outside the render list leaves `scratch` as it was; if nothing was loaded before,
    // the caller then returns false.
    if (photo < 0 || static_cast<std::size_t>(photo) >= list.size())
        return;
    try {
        LoadImageFileScaled(scratch, list[static_cast<std::size_t>(photo)], kPickerPictureSize, kPickerPictureSize,
                            ColorValueToPixel(session.CurrentProject.BorderColor));
    } catch (const QuiltixError&) {
        // A damaged photo shows as the one before it, as one of no known type does.
    }
}

} // namespace

// For example, 6400 / 64 = 100, whose root gives 10. Any difference below 64 shows as 0.
int ShownDifference(int difference)
{
    return static_cast<int>(std::sqrt(difference / 64.0));
}

int PickerScrollMaximum(int count)
{
    // With four pictures, 10 entries give a maximum of 7, so entries 7 to 9 fill the last view.
    // Four or fewer entries give 0.
    return count > kPickerPictures - 1 ? count - (kPickerPictures - 1) : 0;
}

TPickerFocus StepPickerFocus(TPickerFocus from, int count, int step)
{
    TPickerFocus to = from;
    // An empty list clamps to entry 0.
    to.Entry = std::clamp(from.Entry + step, 0, std::max(count - 1, 0));
    // First moves only when Entry leaves First..First+3. For example, Entry 3 with First 0,
    // stepped by 1, gives Entry 4 and First 1.
    to.First = std::clamp(from.First, to.Entry - (kPickerPictures - 1), to.Entry);
    return to;
}

TCandidateList BuildPickList(Session& session, TCellRef target)
{
    TMosaicCell& cell = CellAt(session.CurrentProject, target);
    const bool held = cell.HasPhoto;
    const int photo = cell.PhotoIndex;
    // Only a held photo whose index the photo index knows has a use count to take back and
    // restore.
    const bool counted = held && photo >= 0 && photo < session.PhotoIndex.TileInfoCount();
    cell.HasPhoto = false;
    if (counted)
        --session.PhotoIndex.TileInfo(photo).UsedCount;
    const TCandidateList list = FindCandidates(session, target.Layer, target.Index);
    CellAt(session.CurrentProject, target).HasPhoto = held;
    if (counted)
        ++session.PhotoIndex.TileInfo(photo).UsedCount;
    return list;
}

bool PrepareCandidatePicture(const Session& session, TCellRef target, const TCandidate& candidate,
                             TBitmap32& scratch, TBitmap24& picture)
{
    const TqxProject07& project = session.CurrentProject;
    LoadCandidatePhoto(session, candidate.PhotoIndex, scratch);
    // An empty scratch means no photo has been loaded into it yet, not even an earlier
    // candidate's.
    if (scratch.Empty())
        return false;
    // max(1, ...) keeps a zero cell side from reaching CropToAspect.
    if (project.CropCellImage)
        CropToAspect(scratch, scratch, std::max(1, project.CellWidth), std::max(1, project.CellHeight));
    if (project.MonoCellImage)
        ConvertToGray(scratch, scratch, 1);
    ToneForCell(scratch, CorrectionFor(session, target, candidate.PhotoIndex), candidate.FlipH, candidate.FlipV);
    FitBitmapToRect(scratch, picture, {0, 0, kPickerPictureSize, kPickerPictureSize});
    return true;
}

TCellEdit ApplyCandidate(Session& session, TCellRef target, const TCandidate& candidate)
{
    // The edit is begun before any field of the cell changes and finished after the last one, then
    // returned to the caller.
    TCellEdit edit = BeginCellEdit(session, target, false);
    const TqxProject07& project = session.CurrentProject;
    TMosaicCell& cell = CellAt(session.CurrentProject, target);
    cell.PhotoIndex = candidate.PhotoIndex;
    cell.FlipH = candidate.FlipH;
    cell.FlipV = candidate.FlipV;
    // This is the same correction PrepareCandidatePicture applies, so the cell's tones match the
    // picker's picture.
    StoreChannelCorrection(cell, CorrectionFor(session, target, candidate.PhotoIndex));
    cell.MatchDifference = candidate.Difference;
    // DetailDifference is measured again from the photo's and the cell's features with the
    // candidate's flips. The arguments are ordered FlipV, the mono flag, then FlipH.
    cell.DetailDifference = GridDifference(session.PhotoIndex.TileInfo(candidate.PhotoIndex).Feature, cell.Feature,
                                           candidate.FlipV, project.MonoCellImage, candidate.FlipH)
                                .Difference;
    cell.ColorDiffAvg = candidate.ColorDiffAvg;
    cell.ColorDiffSingle = candidate.ColorDiffSingle;
    FinishCellEdit(session, edit);
    return edit;
}

} // namespace qx
