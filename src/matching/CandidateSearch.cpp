#include "matching/TileAssignment.h"

#include "common/WorkerPool.h"
#include "imaging/ImageFunctions.h"
#include "imaging/TBlockColor.h"
#include "matching/CellCentre.h"
#include "matching/CellMatcher.h"
#include "matching/EvaluationsAhead.h"
#include "matching/ListedPhotos.h"
#include "matching/PhotoEvaluation.h"
#include "matching/PhotoTable.h"
#include "matching/PlacementDraws.h"
#include "matching/PlacedCellGrid.h"
#include "matching/WorstCandidate.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <span>

namespace qx {

namespace {

bool DifferencesDistinct(const TCandidateList& list)
{
    std::array<std::int32_t, TCandidateList::kEntries> d;
    std::transform(list.Entries.begin(), list.Entries.end(), d.begin(), [](const TCandidate& c) { return c.Difference; });
    std::sort(d.begin(), d.end());
    return std::adjacent_find(d.begin(), d.end()) == d.end();
}

// A selection sort that swaps (not a stable one), so equal differences
// end up exactly where the ranking rule puts them. Without equal
// differences there is only one ascending order, which any sort finds.
void SortByDifference(TCandidateList& list)
{
    auto& e = list.Entries;
    auto lower = [](const TCandidate& a, const TCandidate& b) { return a.Difference < b.Difference; };
    if (DifferencesDistinct(list)) {
        std::sort(e.begin(), e.end(), lower);
        return;
    }
    for (auto x = e.begin(); x != e.end(); ++x)
        std::iter_swap(x, std::min_element(x, e.end(), lower));
}

void RejectOverColourLimits(TCandidateList& list, const TqxProject07& project)
{
    for (auto e = list.Entries.begin() + 1; e != list.Entries.end(); ++e)
        if (OverColourLimits(*e, project))
            e->PhotoIndex = -1;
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

void RejectOverShapeLimit(TCandidateList& list, const TqxProject07& project)
{
    for (auto e = list.Entries.begin() + 1; e != list.Entries.end(); ++e)
        if (OverShapeLimit(*e, project))
            e->PhotoIndex = -1;
}

int ValidEntries(const TCandidateList& list)
{
    return static_cast<int>(std::count_if(list.Entries.begin(), list.Entries.end(),
                                          [](const TCandidate& c) { return c.PhotoIndex >= 0; }));
}

// Photos compared per slice when the comparisons are shared between cores.
constexpr int kPhotosPerSlice = 64;

// The evaluations of the photos the rules let the cell use, on every core.
TEvaluationRow EvaluateAvailable(const Session& session, const TMosaicCell& cell, int layer,
                                 const std::vector<std::uint8_t>& available, TWorkerPool* workers)
{
    const TCellMatcher matcher = CellMatcherFor(session, cell, layer);
    const int n = MatchablePhotoCount(session);
    TEvaluationRow row(static_cast<std::size_t>(n));
    const std::function<void(int, int)> evaluate = [&](int begin, int end) {
        for (int p = begin; p < end; ++p)
            if (PhotoUsable(session, available, p))
                row[static_cast<std::size_t>(p)] = EvaluatePhoto(session, matcher, p);
    };
    if (workers)
        workers->ForSlices(n, kPhotosPerSlice, evaluate);
    else
        evaluate(0, n);
    return row;
}

// The list as the photos are offered to it in scan order: each photo that
// differs less than the worst entry replaces it.
class TScanFill {
public:
    explicit TScanFill(TCandidateList& list) : list_(list) {}

    bool Full() const { return worst_.has_value(); }
    // A photo differing at least this much leaves the list as it is.
    std::int32_t Threshold() const { return list_.Entries[static_cast<std::size_t>(Worst())].Difference; }

    void Offer(const Session& session, const TMosaicCell& cell, int p, const TPhotoEvaluation& e)
    {
        const int at = Worst();
        TCandidate& w = list_.Entries[static_cast<std::size_t>(at)];
        if (w.Difference <= e.Difference)
            return;
        w = CandidateOf(session, cell, p, e);
        if (worst_)
            worst_->Changed(at, e.Difference);
        else if (++filled_ == TCandidateList::kEntries)
            worst_.emplace(list_);
    }

private:
    // Entries are filled front to back, each with a difference below the
    // empty entries' value, so until the list is full the worst entry is
    // the first empty one; from then on the tournament names it.
    int Worst() const { return worst_ ? worst_->Worst() : filled_; }

    TCandidateList& list_;
    std::optional<TWorstCandidate> worst_;
    int filled_ = 0;
};

int ScannedPhoto(int start, int t, int n)
{
    return start + t < n ? start + t : start + t - n;
}

// Fills the list with the best photos, each better one replacing the worst,
// going through the photos from a random start. The list is filled in that
// order on this thread, so it depends neither on the number of cores nor on
// where the comparisons were made.
void FillInScanOrder(const Session& session, const TMosaicCell& cell, int start, const TEvaluationRow& row,
                     const std::vector<std::uint8_t>& available, TCandidateList& list)
{
    const int n = static_cast<int>(row.size());
    TScanFill fill(list);
    for (int t = 0; t < n; ++t) {
        const int p = ScannedPhoto(start, t, n);
        if (PhotoUsable(session, available, p))
            fill.Offer(session, cell, p, row[static_cast<std::size_t>(p)]);
    }
}

// The list straight from the cell's ranking, sorted, where that is what
// filling in scan order and sorting give: when the kEntries smallest
// differences the rules allow are all below the next one, the list ends up
// holding exactly them (a photo among them is never the worst entry while
// a better one comes), and with no two equal there is only one ascending
// order. A ranking that holds every photo and has fewer usable ones gives
// them all, the empty entries last. Otherwise the list is left untouched,
// and the ranking either holds equal differences where they matter or runs
// out of usable photos.
enum class TRankedList { Taken, Tied, TooShort };

TRankedList TakeRanked(const Session& session, const TMosaicCell& cell, const TRanking& ranking,
                       const std::vector<std::uint8_t>& available, TCandidateList& list)
{
    const TListedPhotos listed = ListedPhotos(ranking, [&](int p) { return PhotoUsable(session, available, p); });
    if (!listed.Complete)
        return TRankedList::TooShort;
    const auto chosen = std::span(listed.Photos).first(static_cast<std::size_t>(listed.Count));
    std::int32_t previous = std::numeric_limits<std::int32_t>::min();
    for (const TRankedPhoto* r : chosen) {
        if (r->Evaluation.Difference <= previous)
            return TRankedList::Tied;
        previous = r->Evaluation.Difference;
    }
    if (previous >= listed.Next || previous >= kEmptyDifference)
        return TRankedList::Tied;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        list.Entries[i] = CandidateOf(session, cell, chosen[i]->Photo, chosen[i]->Evaluation);
    return TRankedList::Taken;
}

// The list that filling in scan order and sorting give, comparing only the
// photos that may enter it: from a ranking of the usable photos where that
// tells, unless a ranking made ahead already found equal differences in
// the way; else by offering in scan order every photo that neither its
// bound nor the ranking keeps out, which leaves every list entry as the
// full scan leaves it.
void CollectPruned(const Session& session, const TMosaicCell& cell, int layer, int start,
                   const std::vector<std::uint8_t>& available, const TPhotoTable& photos, const TRanking* tied,
                   TCandidateList& list)
{
    const TCellMatcher matcher = CellMatcherFor(session, cell, layer);
    const TCellBounds bounds = CellBoundsFor(session, cell, layer, photos);
    const TPhotoTable::TUsable usable = [&](int p) { return PhotoUsable(session, available, p); };
    TRanking ranked;
    if (!tied) {
        constexpr int asked = TCandidateList::kEntries + 1;
        ranked = RankingOf(photos.Best(matcher, bounds, asked, usable), asked);
        if (TakeRanked(session, cell, ranked, available, list) == TRankedList::Taken)
            return;
        tied = &ranked;
    }
    TScanFill fill(list);
    photos.Scan(
        start, matcher, bounds, usable, *tied, [&] { return fill.Threshold(); },
        [&](int p, const TPhotoEvaluation& e) { fill.Offer(session, cell, p, e); });
    SortByDifference(list);
}

// The best photos of the cell, sorted by difference: from the cell's
// ranking made ahead where that tells, else from the photo table, else
// compared here on every core.
void CollectCandidates(Session& session, TCellRef ref, const std::vector<std::uint8_t>& available,
                       TCandidateList& list, const TSearchAids& aids)
{
    const TMosaicCell& cell = CellAt(session.CurrentProject, ref);
    const int start = DrawSearchStart(session.Random, MatchablePhotoCount(session));
    const TRanking* ahead = aids.Ahead ? aids.Ahead->Take(ref) : nullptr;
    const TRankedList ranked = ahead ? TakeRanked(session, cell, *ahead, available, list) : TRankedList::TooShort;
    if (ranked == TRankedList::Taken)
        return;
    if (aids.Photos) {
        CollectPruned(session, cell, ref.Layer, start, available, *aids.Photos,
                      ranked == TRankedList::Tied ? ahead : nullptr, list);
        return;
    }
    const TEvaluationRow row = EvaluateAvailable(session, cell, ref.Layer, available, aids.Workers);
    FillInScanOrder(session, cell, start, row, available, list);
    SortByDifference(list);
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

bool PhotoUsable(const Session& session, const std::vector<std::uint8_t>& available, int p)
{
    return available[static_cast<std::size_t>(p)] && RepeatAllowed(session, p);
}

void MarkRadius(const TPlacedCellGrid& placed, const Session& session, const TMosaicCell& cell,
                std::vector<std::uint8_t>& photoAvailable)
{
    // A photo that could not be read is never a candidate.
    session.PhotoIndex.ReadableFlags(photoAvailable);
    const TRect& r = cell.CellRect;
    const std::int64_t w = static_cast<std::int64_t>(r.Left) - r.Right;
    const std::int64_t h = static_cast<std::int64_t>(r.Top) - r.Bottom;
    const TCellCentre c = CentreOf(r);
    placed.ClearNear(c.X, c.Y, (w * w + h * h) * session.CurrentProject.RepeatRadius, photoAvailable);
}

void MarkRadius(const Session& session, const TMosaicCell& cell, std::vector<std::uint8_t>& photoAvailable)
{
    MarkRadius(TPlacedCellGrid(session), session, cell, photoAvailable);
}

TCandidateList FindCandidates(Session& session, int layer, int index, const TSearchAids& aids)
{
    TqxProject07& project = session.CurrentProject;
    TMosaicCell& cell = CellAt(project, TCellRef{layer, index});
    std::vector<std::uint8_t> available;
    if (aids.Placed)
        MarkRadius(*aids.Placed, session, cell, available);
    else
        MarkRadius(session, cell, available);
    cell.AvailablePhotoCount = static_cast<std::int32_t>(std::count(available.begin(), available.end(), 1));

    TCandidateList list;
    CollectCandidates(session, TCellRef{layer, index}, available, list, aids);
    RejectOverColourLimits(list, project);
    cell.QualifiedCandidateCount = ValidEntries(list);
    CloseGaps(list);
    RejectOverShapeLimit(list, project);
    list.Count = ValidEntries(list);
    return list;
}

} // namespace qx
