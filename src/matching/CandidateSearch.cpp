#include "matching/TileAssignment.h"

#include "common/WorkerPool.h"
#include "imaging/ImageFunctions.h"
#include "imaging/TBlockColor.h"
#include "matching/CellCentre.h"
#include "matching/CellMatcher.h"
#include "matching/PlacedCellGrid.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace qx {

namespace {

// What a rotation step that is switched off scores, so it never wins.
constexpr std::int32_t kRotationOff = 268'435'455;
constexpr int kDegreesPerStep = 15;

// The best evaluation of photo p for the cell, and the feature it was made
// on (the turned one that won, with rotation).
struct TEvaluation {
    TMatchResult Match;
    int Angle = 0;
    const TTileFeature* Feature = nullptr;
};

TEvaluation EvaluatePhoto(const Session& session, const TCellMatcher& matcher, int p)
{
    const TqxProject07& project = session.CurrentProject;
    if (!project.RotateTiles) {
        const TTileFeature& plain = session.PhotoIndex.TileInfo(p).Feature;
        return TEvaluation{matcher.Curve(plain, project.EnhanceTable), 0, &plain};
    }
    const TTileInfoRotated& turned = session.PhotoIndex.TileInfoRotated(p);
    TEvaluation best{matcher.Curve(turned.Rotated[0], project.EnhanceTable), 0, &turned.Rotated[0]};
    for (int s = 1; s < TTileInfoRotated::kSteps; ++s) {
        const TTileFeature& f = turned.Rotated[static_cast<std::size_t>(s)];
        const TMatchResult r = project.RotationSteps[static_cast<std::size_t>(s)]
                                   ? matcher.Curve(f, project.EnhanceTable)
                                   : TMatchResult{kRotationOff, false, false};
        if (best.Match.Difference > r.Difference)
            best = TEvaluation{r, kDegreesPerStep * s, &f};
    }
    return best;
}

// The colour statistics compare the cell's averages with the photo's; in
// mono the cell's luminance stands against each of the photo's channels.
void FillColourStatistics(TCandidate& entry, const TTileFeature& cell, const TTileFeature& photo, bool mono)
{
    const TBlockColor c = cell.Words[1];
    const TBlockColor p = photo.Words[1];
    const int l = static_cast<int>(LuminanceOf(c));
    const int dB = std::abs((mono ? l : static_cast<int>(BlockBlueOf(c))) - static_cast<int>(BlockBlueOf(p)));
    const int dG = std::abs((mono ? l : static_cast<int>(BlockGreenOf(c))) - static_cast<int>(BlockGreenOf(p)));
    const int dR = std::abs((mono ? l : static_cast<int>(BlockRedOf(c))) - static_cast<int>(BlockRedOf(p)));
    entry.ColorDiffSingle = ClampByte(std::max({dB, dG, dR}));
    entry.ColorDiffAvg = ClampByte((dB + dG + dR) / 3);
}

// The first entry with the largest difference: the one a better photo
// replaces.
int WorstEntry(const TCandidateList& list)
{
    std::int32_t largest = list.Entries[0].Difference;
    for (const TCandidate& e : list.Entries)
        largest = std::max(largest, e.Difference);
    int worst = 0;
    while (list.Entries[static_cast<std::size_t>(worst)].Difference != largest)
        ++worst;
    return worst;
}

// A selection sort that swaps (not a stable one), so equal differences
// end up exactly where the ranking rule puts them.
void SortByDifference(TCandidateList& list)
{
    auto& e = list.Entries;
    for (auto x = e.begin(); x != e.end(); ++x)
        std::iter_swap(x, std::min_element(x, e.end(), [](const TCandidate& a, const TCandidate& b) {
                           return a.Difference < b.Difference;
                       }));
}

void RejectOverColourLimits(TCandidateList& list, const TqxProject07& project)
{
    for (auto e = list.Entries.begin() + 1; e != list.Entries.end(); ++e) {
        if (e->ColorDiffSingle > project.MaxColorDiffSingle)
            e->PhotoIndex = -1;
        if (e->ColorDiffAvg > project.MaxColorDiffAvg)
            e->PhotoIndex = -1;
    }
}

// Moves the valid entries forward, keeping their order.
void CloseGaps(TCandidateList& list)
{
    auto valid = [](const TCandidate& c) { return c.PhotoIndex >= 0; };
    for (auto x = list.Entries.begin() + 1; x != list.Entries.end(); ++x)
        if (!valid(*x)) {
            const auto next = std::find_if(x + 1, list.Entries.end(), valid);
            if (next != list.Entries.end())
                std::iter_swap(x, next);
        }
}

void RejectOverShapeLimit(TCandidateList& list, std::int32_t maxShapeDiff)
{
    const std::int64_t limit = static_cast<std::int64_t>(maxShapeDiff) * maxShapeDiff * 192;
    for (auto e = list.Entries.begin() + 1; e != list.Entries.end(); ++e)
        if (e->Difference > limit)
            e->PhotoIndex = -1;
}

int ValidEntries(const TCandidateList& list)
{
    return static_cast<int>(std::count_if(list.Entries.begin(), list.Entries.end(),
                                          [](const TCandidate& c) { return c.PhotoIndex >= 0; }));
}

// Photos compared per slice when the comparisons are shared between cores.
constexpr int kPhotosPerSlice = 64;

// Fills the list with the best photos, each better one replacing the worst.
// The comparisons may run on several cores; the list is then filled in
// photo order on this thread, so it does not depend on the number of cores.
void CollectCandidates(Session& session, const TMosaicCell& cell, int layer,
                       const std::vector<std::uint8_t>& available, TCandidateList& list, TWorkerPool* workers)
{
    const TqxProject07& project = session.CurrentProject;
    const TCellMatcher matcher(cell.Feature, project.MonoCellImage, project.AllowHorzFlip, project.AllowVertFlip,
                               session.LayerWeights.at(static_cast<std::size_t>(layer)));
    const int n = MatchablePhotoCount(session);
    const int start = session.Random.Random(n);
    auto photoAt = [n, start](int t) { return start + t < n ? start + t : start + t - n; };
    // An evaluation without a feature stands for a photo the rules skip.
    std::vector<TEvaluation> evaluations(static_cast<std::size_t>(n));
    const std::function<void(int, int)> evaluate = [&](int begin, int end) {
        for (int t = begin; t < end; ++t) {
            const int p = photoAt(t);
            if (available[static_cast<std::size_t>(p)] && RepeatAllowed(session, p))
                evaluations[static_cast<std::size_t>(t)] = EvaluatePhoto(session, matcher, p);
        }
    };
    if (workers)
        workers->ForSlices(n, kPhotosPerSlice, evaluate);
    else
        evaluate(0, n);

    int worst = 0;
    int filled = 0;
    for (int t = 0; t < n; ++t) {
        const TEvaluation& e = evaluations[static_cast<std::size_t>(t)];
        TCandidate& w = list.Entries[static_cast<std::size_t>(worst)];
        if (!e.Feature || w.Difference <= e.Match.Difference)
            continue;
        w = TCandidate{e.Match.Difference, e.Match.FlipV, e.Match.FlipH, e.Angle, photoAt(t), 0, 0};
        FillColourStatistics(w, cell.Feature, *e.Feature, project.MonoCellImage);
        // Entries are filled front to back, each with a difference below the
        // empty entries' value, so until the list is full the worst entry is
        // the first empty one and needs no search.
        worst = ++filled < TCandidateList::kEntries ? filled : WorstEntry(list);
    }
}

// The repeat-radius rule (see MarkRadius) over the cells that show a photo.
void MarkRadiusOn(const TPlacedCellGrid& placed, const Session& session, const TMosaicCell& cell,
                  std::vector<std::uint8_t>& photoAvailable)
{
    const TileIndex& index = session.PhotoIndex;
    photoAvailable.resize(static_cast<std::size_t>(index.TileInfoCount()));
    // A photo that could not be read is never a candidate.
    for (int p = 0; p < index.TileInfoCount(); ++p)
        photoAvailable[static_cast<std::size_t>(p)] = index.Readable(p) ? 1 : 0;
    const TRect& r = cell.CellRect;
    const std::int64_t w = static_cast<std::int64_t>(r.Left) - r.Right;
    const std::int64_t h = static_cast<std::int64_t>(r.Top) - r.Bottom;
    const TCellCentre c = CentreOf(r);
    placed.ClearNear(c.X, c.Y, (w * w + h * h) * session.CurrentProject.RepeatRadius, photoAvailable);
}

} // namespace

int MatchablePhotoCount(const Session& session)
{
    const TileIndex& index = session.PhotoIndex;
    return session.CurrentProject.RotateTiles ? std::min(index.RotatedCount(), index.TileInfoCount())
                                              : index.TileInfoCount();
}

bool RepeatAllowed(const Session& session, int p)
{
    const TqxProject07& project = session.CurrentProject;
    return !project.LimitRepeat || session.PhotoIndex.TileInfo(p).UsedCount < project.MaxRepeat;
}

void MarkRadius(const Session& session, const TMosaicCell& cell, std::vector<std::uint8_t>& photoAvailable)
{
    MarkRadiusOn(TPlacedCellGrid(session), session, cell, photoAvailable);
}

TCandidateList FindCandidates(Session& session, int layer, int index, const TSearchAids& aids)
{
    TqxProject07& project = session.CurrentProject;
    TMosaicCell& cell = CellAt(project, TCellRef{layer, index});
    std::vector<std::uint8_t> available;
    if (aids.Placed)
        MarkRadiusOn(*aids.Placed, session, cell, available);
    else
        MarkRadius(session, cell, available);
    cell.AvailablePhotoCount = static_cast<std::int32_t>(std::count(available.begin(), available.end(), 1));

    TCandidateList list;
    CollectCandidates(session, cell, layer, available, list, aids.Workers);
    SortByDifference(list);
    RejectOverColourLimits(list, project);
    cell.QualifiedCandidateCount = ValidEntries(list);
    CloseGaps(list);
    RejectOverShapeLimit(list, project.MaxShapeDiff);
    list.Count = ValidEntries(list);
    return list;
}

} // namespace qx
