/*
 * Places all cells of the current project at once and writes the result back into the project's
 * cells. BestOverallPass gathers each cell's feature, layer weight and rectangle in CellsInOrder
 * order. It builds pair costs from the photo table, use bounds from the repeat settings and
 * neighbourhoods from the repeat radius, then hands them to PlaceBestOverall with the reporter's
 * progress. StoreBestOverall copies each cell's photo and counts by the same index, and
 * LogPlacement reports the costs and exchanges.
 */
#include "matching/TileAssignment.h"

#include "common/QuiltixError.h"
#include "common/WorkerPool.h"
#include "matching/BestOverallPlacement.h"
#include "matching/PhotoTable.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qx {

namespace {

// A photo list records at most this many candidates.
constexpr int kListedCandidates = TCandidateList::kEntries;

std::vector<std::uint8_t> ReadablePhotos(const Session& session)
{
    std::vector<std::uint8_t> readable;
    session.PhotoIndex.ReadableFlags(readable);
    // The flags are sized to the matchable photo count so that flag p belongs to photo p of the
    // costs; resizing pads with zeros, so any added photo counts as unreadable.
    readable.resize(static_cast<std::size_t>(MatchablePhotoCount(session)));
    return readable;
}

std::vector<TBlockColor> PhotoAverages(const Session& session)
{
    std::vector<TBlockColor> averages;
    // Words[1] of each photo's feature serves as its average, indexed like the readable flags.
    for (int p = 0; p < MatchablePhotoCount(session); ++p)
        averages.push_back(session.PhotoIndex.TileInfo(p).Feature.Words[1]);
    return averages;
}

TPairRules PairRulesOf(Session& session)
{
    const TqxProject07& project = session.CurrentProject;
    TPairRules rules{project.MonoCellImage, project.AllowHorzFlip, project.AllowVertFlip,
                     DifferenceLimitsOf(project), project.RandomLevel, 0};
    // Two draws make the seed of the costs' shares, so the same generator
    // state gives the same placement.
    rules.Seed = (static_cast<std::uint64_t>(session.Random.Random(1 << 30)) << 30) |
                 static_cast<std::uint64_t>(session.Random.Random(1 << 30));
    return rules;
}

std::string Percent(std::int64_t part, std::int64_t whole)
{
    char text[32];
    // A whole of zero or less gives 0.00% instead of dividing by zero; for example part 5 of whole
    // 200 gives "2.50%".
    std::snprintf(text, sizeof text, "%.2f%%", whole > 0 ? 100.0 * static_cast<double>(part) / whole : 0.0);
    return text;
}

// A total as the log gives it: the differences, and the cells beyond the
// limits where there are any.
std::string CostText(const TCostParts& parts)
{
    std::string text = "total difference " + std::to_string(parts.Differences);
    // The part about limits is left out when no cell is over them.
    if (parts.OverLimits > 0)
        text += " with " + std::to_string(parts.OverLimits) + " cells beyond the difference limits";
    return text;
}

void LogPlacement(RenderReporter& reporter, const TBestOverall& placed, int cells)
{
    reporter.AddLogLine("Least " + CostText(placed.FlowParts) + " over " + std::to_string(cells) + " cells, after " +
                        std::to_string(placed.PricingRounds) + " rounds of pricing, " + std::to_string(placed.Pairs) +
                        " pairs");
    const TRadiusExchanges& x = placed.Exchanges;
    // The excess is shown only when both totals have the same count of cells beyond the limits,
    // since otherwise their differences alone do not compare.
    const std::string excess =
        placed.FinalParts.OverLimits == placed.FlowParts.OverLimits
            ? ", " + Percent(placed.FinalParts.Differences - placed.FlowParts.Differences,
                             placed.FlowParts.Differences) + " over the least"
            : "";
    reporter.AddLogLine("Repeat radius kept: " + std::to_string(x.Moves) + " cells changed, " +
                        std::to_string(x.Swaps) + " trades; " + CostText(placed.FinalParts) + excess);
    // These lines appear only when the radius pass had to break a bound or leave a cell empty.
    if (x.BoundsBroken > 0)
        reporter.AddLogLine(std::to_string(x.BoundsBroken) +
                            " cells take a photo more or less often than asked: the repeat radius left no other "
                            "way");
    if (x.Emptied > 0)
        reporter.AddLogLine(std::to_string(x.Emptied) + " cells stay empty: no photo fits them within the repeat radius");
}

// `readable` is the count of photos the index could read.
void StoreBestOverall(Session& session, const std::vector<TCellRef>& cells, const TBestOverall& placed,
                      std::int32_t readable)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const int photo = placed.PhotoOfCell[c];
        TMosaicCell& cell = CellAt(session.CurrentProject, cells[c]);
        cell.PhotoIndex = photo;
        cell.HasPhoto = photo >= 0;
        cell.AvailablePhotoCount = readable;
        // The flow may have offered a cell more photos than a candidate list holds, so the count
        // is capped at the list's size.
        cell.QualifiedCandidateCount = std::min(placed.PairsOfCell[c], kListedCandidates);
        // A cell left empty (photo -1) keeps HasPhoto false and gets no placement stored.
        if (cell.HasPhoto)
            StorePlacement(session, cell, TCandidatePick{photo, 0, cell.QualifiedCandidateCount}, cells[c].Layer);
    }
}

} // namespace

void BestOverallPass(Session& session, RenderReporter& reporter)
{
    const TqxProject07& project = session.CurrentProject;
    // Projects that turn photos are refused with an error before any cost is computed.
    if (project.RotateTiles)
        throw QuiltixError("The best overall placement does not turn photos; place this project in scan order, "
                           "or switch turning the photos off.");
    const std::vector<TCellRef> refs = CellsInOrder(project);
    std::vector<TPlacementCell> cells;
    std::vector<TRect> rects;
    // Cells and rectangles are pushed in the order of refs, so index c names the same cell in the
    // costs, the neighbourhoods and StoreBestOverall.
    for (const TCellRef ref : refs) {
        const TMosaicCell& cell = CellAt(project, ref);
        // at() throws if a layer has no weight entry.
        cells.push_back(TPlacementCell{&cell.Feature, &session.LayerWeights.at(static_cast<std::size_t>(ref.Layer)),
                                       cell.CellRect});
        rects.push_back(cell.CellRect);
    }
    TWorkerPool workers;
    const std::optional<TPhotoTable> table = PhotoTableFor(session);
    const std::vector<std::uint8_t> readable = ReadablePhotos(session);
    const TPairCosts costs(*table, PhotoAverages(session), std::move(cells), PairRulesOf(session), readable,
                           &workers);
    const TUseBounds uses =
        UseBoundsFor(project.LimitRepeat, project.MinRepeat, project.MaxRepeat, static_cast<int>(refs.size()), readable);
    const TCellNeighbourhoods near(rects, project.RepeatRadius);
    const TBestOverall placed =
        PlaceBestOverall(costs, uses, near, &workers, [&](int percent) { reporter.SetProgress(percent); });
    // Only flags equal to 1 are counted as readable photos.
    StoreBestOverall(session, refs, placed, static_cast<std::int32_t>(std::count(readable.begin(), readable.end(), 1)));
    LogPlacement(reporter, placed, static_cast<int>(refs.size()));
}

} // namespace qx
