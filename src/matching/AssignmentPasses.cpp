/*
 * Assigns library photos to mosaic cells. AssignTiles first recounts UsedCount from the photos
 * already placed. It then runs either BestOverallPass or two passes in order. CycleLibPass walks
 * the photos and puts each one into the free cell it fits best, for a bounded number of rounds.
 * CycleTilePass then visits the remaining free cells class by class in kPriorityOrder, draws one
 * cell at random each step and picks its photo from FindCandidates with a random draw. Every
 * placement sets the cell's photo, flips and colour correction and raises that photo's UsedCount.
 */
#include "matching/TileAssignment.h"

#include "common/WorkerPool.h"
#include "matching/CellMatcher.h"
#include "matching/ChannelCorrection.h"
#include "matching/DifferenceMeasures.h"
#include "matching/EvaluationsAhead.h"
#include "matching/FreeCellPicker.h"
#include "matching/PhotoTable.h"
#include "matching/PlacementDraws.h"
#include "matching/PlacedCellGrid.h"

#include <algorithm>
#include <functional>
#include <string>

namespace qx {

namespace {

// The priority classes in the order the second pass serves them.
constexpr std::array<int, 10> kPriorityOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Libraries from this size on are searched through the photo table: a
// bound costs about a third of a comparison, so below it comparing every
// photo is as quick.
constexpr int kPrunedSearchFrom = 3000;

// Cells compared per slice when the first pass shares them between cores.
constexpr int kCellsPerSlice = 512;

int Percent(std::int64_t part, std::int64_t whole)
{
    // Gives a whole percent, truncated: 37 of 200 gives 18.
    return static_cast<int>(part * 100 / whole);
}

} // namespace

void StorePlacement(Session& session, TMosaicCell& cell, const TCandidatePick& pick, int layer)
{
    const TqxProject07& project = session.CurrentProject;
    TTileInfo& info = session.PhotoIndex.TileInfo(pick.PhotoIndex);
    // A step is 15 degrees, so step 3 stores an angle of 45.
    cell.RotationAngle = pick.RotationStep * 15;
    cell.CandidateCount = pick.CandidateCount;
    ++info.UsedCount;

    const TCurveTable& e = project.EnhanceTable;
    // The correction goes through StoreChannelCorrection with the enhance table, whereas
    // PlacePhoto stores the whole deltas directly.
    StoreChannelCorrection(cell, ChannelCorrectionOf(info.Feature, cell.Feature, project.MonoCellImage, e));

    // layer indexes LayerWeights through at(), so a layer with no weights throws
    // std::out_of_range.
    const TMatchResult m = MatchCurve(info.Feature, cell.Feature, project.AllowVertFlip, e,
                                      session.LayerWeights.at(static_cast<std::size_t>(layer)),
                                      project.MonoCellImage, project.AllowHorzFlip);
    cell.MatchDifference = m.Difference;
    cell.FlipV = m.FlipV;
    cell.FlipH = m.FlipH;
    // The detail difference uses the flips that MatchCurve chose, so both differences describe the
    // same orientation.
    cell.DetailDifference =
        GridDifference(info.Feature, cell.Feature, cell.FlipV, project.MonoCellImage, cell.FlipH).Difference;
}

TCandidatePick PickCandidate(Session& session, int layer, int index, const TSearchAids& aids)
{
    const TCandidateList list = FindCandidates(session, layer, index, aids);
    if (list.Count <= 0)
        return TCandidatePick{};
    const int j = DrawPick(session.Random, list.Count, session.CurrentProject.RandomLevel);
    const TCandidate& chosen = list.Entries[static_cast<std::size_t>(j)];
    // Angle / 15 turns degrees back into a step, so 45 gives 3.
    return TCandidatePick{chosen.PhotoIndex, chosen.Angle / 15, list.Count};
}

int AssignCell(Session& session, int layer, int index, const TSearchAids& aids)
{
    const TCandidatePick pick = PickCandidate(session, layer, index, aids);
    TMosaicCell& cell = CellAt(session.CurrentProject, TCellRef{layer, index});
    // PhotoIndex is written even when it is negative; only HasPhoto decides whether the cell shows
    // a photo.
    cell.PhotoIndex = pick.PhotoIndex;
    // A cell that finds no photo is empty even if it showed one before;
    // otherwise it would claim a photo numbered -1.
    cell.HasPhoto = pick.PhotoIndex >= 0;
    if (cell.HasPhoto) {
        StorePlacement(session, cell, pick, layer);
        // When a placed-cell grid is given, it is told about each cell that received a photo;
        // empty results are not added.
        if (aids.Placed)
            aids.Placed->Add(cell);
    }
    return pick.CandidateCount;
}

std::optional<TCellRef> FindBestFreeCell(Session& session, int photo, TWorkerPool* workers)
{
    const TqxProject07& project = session.CurrentProject;
    const int total = TotalCells(project, 1, 7);
    // Scanning starts at a random cell and wraps around: with total 100 and start 70, t = 40
    // reaches cell 10.
    const int start = session.Random.Random(total);
    const TCellMatcher matcher = TCellMatcher::ForOnePhoto(session.PhotoIndex.TileInfo(photo).Feature,
                                                           project.MonoCellImage, project.AllowHorzFlip,
                                                           project.AllowVertFlip);
    auto cellAt = [&](int t) { return CellOfNumber(project, start + t < total ? start + t : start + t - total); };
    // A cell that has a photo scores the starting value, which no cell beats
    // and every measured one does (unweighted differences stay far below it).
    std::vector<std::int32_t> differences(static_cast<std::size_t>(total));
    // Each t is written by exactly one slice, so the slices can run in parallel without locks.
    const std::function<void(int, int)> measure = [&](int begin, int end) {
        for (int t = begin; t < end; ++t) {
            const TMosaicCell& cell = CellAt(project, cellAt(t));
            differences[static_cast<std::size_t>(t)] =
                cell.HasPhoto ? kEmptyDifference : matcher.Unshifted(cell.Feature).Difference;
        }
    };
    if (workers)
        workers->ForSlices(total, kCellsPerSlice, measure);
    else
        measure(0, total);

    std::int32_t best = kEmptyDifference;
    std::optional<int> chosen;
    // The strict < keeps the first best cell from the random start and never picks a cell that
    // scores kEmptyDifference, so a mosaic with no free cell returns nullopt.
    for (int t = 0; t < total; ++t)
        if (differences[static_cast<std::size_t>(t)] < best) {
            best = differences[static_cast<std::size_t>(t)];
            chosen = t;
        }
    return chosen ? std::optional<TCellRef>(cellAt(*chosen)) : std::nullopt;
}

void PlacePhoto(Session& session, int photo, TWorkerPool* workers)
{
    // Unreadable photos are never placed, and their UsedCount stays unchanged.
    if (!session.PhotoIndex.Readable(photo))
        return;
    const std::optional<TCellRef> where = FindBestFreeCell(session, photo, workers);
    if (!where)
        return;
    const TqxProject07& project = session.CurrentProject;
    TMosaicCell& cell = CellAt(session.CurrentProject, *where);
    TTileInfo& info = session.PhotoIndex.TileInfo(photo);
    cell.PhotoIndex = photo;
    cell.HasPhoto = true;
    // The whole differences: this pass does not apply the enhance curve.
    const TChannelCorrection whole =
        ChannelCorrectionOf(info.Feature, cell.Feature, project.MonoCellImage, project.EnhanceTable);
    cell.CorrRed = whole.DeltaRed;
    cell.CorrGreen = whole.DeltaGreen;
    cell.CorrBlue = whole.DeltaBlue;
    const TMatchResult m = MatchPercent(info.Feature, cell.Feature, project.EnhanceLevel, project.MonoCellImage,
                                        project.AllowHorzFlip, project.AllowVertFlip);
    cell.FlipV = m.FlipV;
    cell.FlipH = m.FlipH;
    ++info.UsedCount;
}

void CycleLibPass(Session& session, RenderReporter& reporter)
{
    const TqxProject07& project = session.CurrentProject;
    const int photos = MatchablePhotoCount(session);
    const int total = TotalCells(project, 1, 7);
    // rounds comes from MinRepeat only when LimitRepeat is on; otherwise it is 0 and this pass
    // places nothing.
    int rounds = project.LimitRepeat && project.MinRepeat > 0 ? project.MinRepeat : 0;
    // The product is taken in 64 bits, and rounds is cut so that every full round fits. For
    // example, 1000 cells, 300 photos and MinRepeat 5 would need 1500 placements, so rounds
    // becomes 3 and 900 photos are placed.
    if (static_cast<std::int64_t>(total) < static_cast<std::int64_t>(rounds) * photos)
        rounds = total / photos;
    std::int64_t placed = 0;
    TWorkerPool workers;
    for (int r = 0; r < rounds; ++r)
        for (int a = 0; a < photos; ++a) {
            PlacePhoto(session, a, &workers);
            // Progress is measured against all cells, so this pass reaches 100 only when its
            // placements equal total.
            reporter.SetProgress(Percent(++placed, total));
        }
}

void CycleTilePass(Session& session, RenderReporter& reporter)
{
    const TqxProject07& project = session.CurrentProject;
    // Counts the cells still empty when this pass starts; this pass measures its progress against
    // that number.
    const int empty = TotalCells(project, 1, 7) - AssignedCells(project, 1, 7);
    const std::vector<TCellRef> cells = CellsInOrder(project);
    TPlacedCellGrid placed(session);
    TWorkerPool workers;
    const std::optional<TPhotoTable> table =
        MatchablePhotoCount(session) >= kPrunedSearchFrom ? PhotoTableFor(session) : std::nullopt;
    const TPhotoTable* photos = table ? &*table : nullptr;
    TEvaluationsAhead ahead(session, &workers, photos);
    const TSearchAids aids{&placed, &workers, &ahead, photos};
    std::int64_t done = 0;
    for (int q : kPriorityOrder) {
        // Each class gets its own picker over that class's free cells, and any evaluations
        // prepared for the previous class are dropped.
        TFreeCellPicker freeCells(project, cells, q);
        ahead.Clear();
        // The number of attempts is fixed at the picker's starting count, and a negative Nth ends
        // the class early.
        const int attempts = freeCells.Count();
        for (int n = 0; n < attempts; ++n) {
            ahead.Prepare(session, freeCells, placed);
            const int at = freeCells.Nth(DrawFreeCell(session.Random, freeCells.Count()));
            if (at < 0)
                break;
            const TCellRef cell = freeCells.Cell(at);
            AssignCell(session, cell.Layer, cell.Index, aids);
            // The picker is refreshed after each assignment, so the next draw works on the updated
            // set of free cells.
            freeCells.Refresh(project, at);
            reporter.SetProgress(Percent(++done, empty));
        }
    }
}

void AssignTiles(Session& session, RenderReporter& reporter)
{
    const auto& layers = session.CurrentProject.Layers;
    const auto inUse = std::count_if(layers.begin(), layers.end(), [](const TQXLayer& l) { return l.InUse(); });
    reporter.AddLogLine("Active Layers count:" + std::to_string(inUse));
    // UsedCount is rebuilt from the cells before any pass runs, so photos already in the mosaic
    // are counted from the start.
    RecountUsedPhotos(session);
    reporter.AddLogLine("Init Layers .............Done");
    if (session.CurrentProject.Placement == TPlacement::BestOverall) {
        reporter.AddLogLine("Best Overall Placement. (Flow) ");
        BestOverallPass(session, reporter);
    } else {
        reporter.AddLogLine("1st Render Procedure. (CycleLib) ");
        CycleLibPass(session, reporter);
        reporter.AddLogLine("2nd Render Procedure. (CycleTile) ");
        CycleTilePass(session, reporter);
    }
    reporter.AddLogLine("Render Layers .............Done");
}

void RecountUsedPhotos(Session& session)
{
    TileIndex& index = session.PhotoIndex;
    index.ResetUsedCounts();
    for (const TQXLayer& layer : session.CurrentProject.Layers) {
        if (!layer.InUse())
            continue;
        for (const TMosaicCell& cell : layer.Cells)
            if (cell.HasPhoto && cell.PhotoIndex >= 0 && cell.PhotoIndex < index.TileInfoCount())
                ++index.TileInfo(cell.PhotoIndex).UsedCount;
    }
}

} // namespace qx
