#include "matching/EvaluationsAhead.h"

#include "common/WorkerPool.h"
#include "matching/FreeCellPicker.h"
#include "matching/ListedPhotos.h"
#include "matching/PhotoTable.h"
#include "matching/PlacementDraws.h"

#include <algorithm>
#include <limits>
#include <new>
#include <span>
#include <thread>

namespace qx {

namespace {

// Cells guessed at once: the workers stay a few rows ahead of the pass,
// and a guess goes wrong about every twenty cells.
constexpr int kCellsPerGuess = 64;
// Rows kept for cells whose turn has not come, at most (about 2 KB each).
constexpr std::size_t kMostRowsKept = 1 << 15;
// Best photos ranked per cell: the candidate list, one more to show where
// it ends, and room for the photos the repeat radius takes away, one per
// cell around (eight within a radius of 1, about six more for each further
// step), up to a spare beyond which ranking more costs more than the
// search at the turn of the rare cell whose row runs short.
int RankedPerCell(const TqxProject07& project)
{
    constexpr int kMostSpare = 60;
    const int spare = 4 + 8 * std::clamp(project.RepeatRadius, 0, kMostSpare);
    return TCandidateList::kEntries + std::min(spare, kMostSpare);
}

} // namespace

TEvaluationsAhead::TEvaluationsAhead(const Session& session, TWorkerPool* workers, const TPhotoTable* photos)
    : workers_(workers),
      comparing_{session.CurrentProject.MonoCellImage,
                 session.CurrentProject.AllowHorzFlip,
                 session.CurrentProject.AllowVertFlip,
                 session.LayerWeights,
                 session.CurrentProject.EnhanceTable,
                 session.CurrentProject.RotationSteps,
                 session.CurrentProject.RotateTiles && !photos ? &session.PhotoIndex : nullptr},
      photos_(MatchablePhotoCount(session)), ranked_(RankedPerCell(session.CurrentProject)), table_(photos)
{
    if (table_ || session.CurrentProject.RotateTiles)
        return;
    prepared_.reserve(static_cast<std::size_t>(photos_));
    for (int p = 0; p < photos_; ++p)
        prepared_.push_back(PreparePhoto(session.PhotoIndex.TileInfo(p).Feature, session.CurrentProject.MonoCellImage));
}

TEvaluationsAhead::~TEvaluationsAhead()
{
    StopRows();
}

void TEvaluationsAhead::Clear()
{
    guessed_.clear();
    drawsBefore_.clear();
    next_ = 0;
    missed_ = false;
}

void TEvaluationsAhead::Prepare(const Session& session, TFreeCellPicker& freeCells, const TPlacedCellGrid& placed)
{
    // A pick drawn or left out against the guess leaves the generator
    // elsewhere, and the pass on another path from here.
    const bool onGuess = !missed_ && next_ < guessed_.size();
    if (onGuess && session.Random.Draws() == drawsBefore_[next_])
        return;
    if (missed_ || onGuess)
        ++misses_;
    StopRows();
    several_.clear();
    const std::vector<TCellRef> unevaluated = Guess(session, freeCells, placed);
    KeepRowsBounded(unevaluated.size());
    StartRows(session, unevaluated);
}

std::vector<TCellRef> TEvaluationsAhead::Guess(const Session& session, TFreeCellPicker& freeCells,
                                               const TPlacedCellGrid& placed)
{
    Clear();
    // The draws of one placement: the cell, the photo to start from, and the
    // pick among the candidates, which is drawn when more than one may be
    // picked. A cell without a row is guessed to draw it, as most do; where
    // one does not, Prepare finds the pass off the guess and guesses again.
    TRandom random = session.Random;
    const int randomLevel = session.CurrentProject.RandomLevel;
    std::vector<int> taken;
    std::vector<TCellRef> unevaluated;
    for (int k = 0; k < kCellsPerGuess; ++k) {
        const std::uint64_t drawsBefore = random.Draws();
        const int at = freeCells.Nth(DrawFreeCell(random, freeCells.Count()));
        if (at < 0)
            break;
        DrawSearchStart(random, photos_);
        const TCellRef cell = freeCells.Cell(at);
        drawsBefore_.push_back(drawsBefore);
        const auto row = rows_.find(Key(cell));
        if (row == rows_.end())
            unevaluated.push_back(cell);
        // Only whether the pick is drawn matters here, not what it picks.
        if (PickDrawn(TCandidateList::kEntries, randomLevel) &&
            (row == rows_.end() || SeveralCandidates(session, placed, cell, row->second)))
            DrawPick(random, TCandidateList::kEntries, randomLevel);
        guessed_.push_back(cell);
        freeCells.Take(at);
        taken.push_back(at);
    }
    for (int at : taken)
        freeCells.Refresh(session.CurrentProject, at);
    return unevaluated;
}

// Rows of cells guessed wrongly wait for their turn, within bounds.
void TEvaluationsAhead::KeepRowsBounded(std::size_t adding)
{
    if (rows_.size() + adding > kMostRowsKept)
        rows_.clear();
}

// Reads only what this holds, so a worker may do this while the pass
// places cells.
TRanking TEvaluationsAhead::EvaluateCell(const TRowCell& cell) const
{
    const TComparing& c = comparing_;
    const TWeightVector& weights = c.Weights[static_cast<std::size_t>(cell.Cell.Layer)];
    const TCellMatcher matcher(cell.Feature, c.Mono, c.HorzFlip, c.VertFlip, weights);
    if (table_) {
        const TCellBounds bounds = table_->BoundsFor(cell.Feature, c.HorzFlip, c.VertFlip, weights);
        return RankingOf(table_->Best(matcher, bounds, ranked_), ranked_);
    }
    TEvaluationRow row(static_cast<std::size_t>(photos_));
    if (c.Turned) {
        for (int p = 0; p < photos_; ++p)
            row[static_cast<std::size_t>(p)] =
                EvaluateTurned(matcher, c.Turned->TileInfoRotated(p), c.RotationSteps, c.Enhance);
    } else {
        EvaluatePreparedPhotos(matcher, c.Enhance, prepared_, row);
    }
    return RankBest(row);
}

void TEvaluationsAhead::StartRows(const Session& session, const std::vector<TCellRef>& cells)
{
    std::vector<TRowCell> rowCells;
    rowCells.reserve(cells.size());
    for (const TCellRef& cell : cells)
        rowCells.push_back(TRowCell{cell, CellAt(session.CurrentProject, cell).Feature});
    if (!workers_) {
        for (const TRowCell& cell : rowCells)
            rows_[Key(cell.Cell)] = EvaluateCell(cell);
        return;
    }
    if (cells.empty())
        return;
    underWay_ = std::move(rowCells);
    underWayRows_.assign(underWay_.size(), TRanking{});
    rowStates_ = std::make_unique<std::atomic<TRowState>[]>(underWay_.size());
    rowsUnderWay_ = true;
    workers_->Start(static_cast<int>(underWay_.size()), 1, [this](int begin, int end) {
        for (int c = begin; c < end; ++c) {
            const auto at = static_cast<std::size_t>(c);
            // Making a row allocates, and nothing else in it can fail. A row
            // that runs out of memory here is made again at the cell's turn
            // on the pass's thread, where the failure ends the job like any
            // other.
            try {
                underWayRows_[at] = EvaluateCell(underWay_[at]);
                rowStates_[at].store(TRowState::Made, std::memory_order_release);
            } catch (const std::bad_alloc&) {
                rowStates_[at].store(TRowState::Failed, std::memory_order_release);
            }
        }
    });
}

const TRanking* TEvaluationsAhead::TakeUnderWay(TCellRef cell)
{
    if (!rowsUnderWay_)
        return nullptr;
    const auto found =
        std::find_if(underWay_.begin(), underWay_.end(), [&](const TRowCell& r) { return r.Cell == cell; });
    if (found == underWay_.end())
        return nullptr;
    const auto at = static_cast<std::size_t>(found - underWay_.begin());
    // Rather than wait, this thread makes rows too; they come in order, so
    // the one it waits for is never left behind.
    TRowState state;
    while ((state = rowStates_[at].load(std::memory_order_acquire)) == TRowState::Pending)
        if (!workers_->Help())
            std::this_thread::yield();
    // A cell left without a photo comes round again, its row used up.
    if (state != TRowState::Made)
        return nullptr;
    taken_ = std::move(underWayRows_[at]);
    rowStates_[at].store(TRowState::Taken, std::memory_order_relaxed);
    return &taken_;
}

void TEvaluationsAhead::StopRows()
{
    if (!rowsUnderWay_)
        return;
    workers_->Cancel();
    workers_->Finish();
    rowsUnderWay_ = false;
    KeepRowsBounded(underWay_.size());
    for (std::size_t c = 0; c < underWay_.size(); ++c)
        if (rowStates_[c].load(std::memory_order_relaxed) == TRowState::Made)
            rows_[Key(underWay_[c].Cell)] = std::move(underWayRows_[c]);
}

TRanking TEvaluationsAhead::RankBest(const TEvaluationRow& row) const
{
    // The photos up to a difference that a sample of every kSampleStep-th
    // photo puts near the ranked_-th; a threshold that proves too low is
    // raised. Which photos pass does not matter for the results, only that
    // every photo left out differs more than every one taken.
    constexpr int kSampleStep = 4;
    std::vector<std::int32_t> sample;
    sample.reserve(static_cast<std::size_t>(photos_ / kSampleStep + 1));
    for (int p = 0; p < photos_; p += kSampleStep)
        sample.push_back(row[static_cast<std::size_t>(p)].Difference);
    std::vector<std::int64_t> keys;
    for (int want = ranked_;; want *= 2) {
        const std::size_t rank = static_cast<std::size_t>(want / kSampleStep);
        std::int32_t threshold = std::numeric_limits<std::int32_t>::max();
        if (want < photos_ && rank < sample.size()) {
            std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(rank), sample.end());
            threshold = sample[rank];
        }
        // Every key is written and only those within the threshold are
        // kept: a branch here would be mispredicted for one photo in six.
        keys.resize(static_cast<std::size_t>(photos_));
        std::size_t kept = 0;
        for (int p = 0; p < photos_; ++p) {
            const std::int32_t d = row[static_cast<std::size_t>(p)].Difference;
            keys[kept] = static_cast<std::int64_t>(d) * (std::int64_t{1} << 32) + p;
            kept += d <= threshold ? 1 : 0;
        }
        keys.resize(kept);
        if (static_cast<int>(keys.size()) >= std::min(ranked_, photos_))
            break;
    }
    // Difference and photo in one word, so sorting moves single numbers.
    // Cutting the sorted list short keeps every photo left out at least as
    // different as the last one kept.
    if (keys.size() > static_cast<std::size_t>(ranked_)) {
        std::nth_element(keys.begin(), keys.begin() + ranked_ - 1, keys.end());
        keys.resize(static_cast<std::size_t>(ranked_));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<TRankedPhoto> best;
    best.reserve(keys.size());
    for (const std::int64_t k : keys) {
        const auto p = static_cast<int>(k & 0xFFFFFFFF);
        best.push_back(TRankedPhoto{p, row[static_cast<std::size_t>(p)]});
    }
    return RankingOf(std::move(best), ranked_);
}

bool TEvaluationsAhead::SeveralCandidates(const Session& session, const TPlacedCellGrid& placed, TCellRef cell,
                                          const TRanking& row)
{
    const auto known = several_.find(Key(cell));
    if (known != several_.end())
        return known->second;
    const TMosaicCell& measured = CellAt(session.CurrentProject, cell);
    MarkRadius(placed, session, measured, available_);
    const TListedPhotos listed = ListedPhotos(row, [&](int p) { return PhotoUsable(session, available_, p); });
    // The list's first entry stays whatever the limits; any other that
    // passes them makes a second. A row that cannot tell the whole list
    // leaves a pick the likelier guess.
    const auto after = std::span(listed.Photos).subspan(1, static_cast<std::size_t>(std::max(listed.Count - 1, 0)));
    const bool several = !listed.Complete || std::any_of(after.begin(), after.end(), [&](const TRankedPhoto* r) {
        return StaysAfterFirst(CandidateOf(session, measured, r->Photo, r->Evaluation), session.CurrentProject);
    });
    several_[Key(cell)] = several;
    return several;
}

const TRanking* TEvaluationsAhead::Take(TCellRef cell)
{
    if (!missed_ && next_ < guessed_.size()) {
        if (guessed_[next_] == cell)
            ++next_;
        else
            missed_ = true;
    }
    const auto found = rows_.find(Key(cell));
    if (found == rows_.end())
        return TakeUnderWay(cell);
    taken_ = std::move(found->second);
    rows_.erase(found);
    return &taken_;
}

} // namespace qx
