#include "matching/EvaluationsAhead.h"

#include "common/WorkerPool.h"
#include "matching/FreeCellPicker.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace qx {

namespace {

// Bounds the full rows made at once: at most this many evaluations (8 MB).
constexpr int kEvaluationsAtOnce = 1 << 20;
constexpr int kMostCellsPerGuess = 64;
// Rows kept for cells whose turn has not come, at most (about 2 KB each).
constexpr std::size_t kMostRowsKept = 1 << 15;
// Best photos ranked per cell: the candidate list plus room for photos
// the repeat rules take away.
constexpr int kBestRanked = TCandidateList::kEntries + 60;
// Guesses made again at most, each after evaluating the cells it found new.
constexpr int kGuessRounds = 4;
// Evaluations per slice handed to a core.
constexpr int kEvaluationsPerSlice = 256;

} // namespace

TEvaluationsAhead::TEvaluationsAhead(const Session& session, TWorkerPool* workers)
    : workers_(workers), photos_(MatchablePhotoCount(session)),
      cellsPerGuess_(std::clamp(kEvaluationsAtOnce / std::max(photos_, 1), 1, kMostCellsPerGuess))
{
    if (session.CurrentProject.RotateTiles)
        return;
    prepared_.reserve(static_cast<std::size_t>(photos_));
    for (int p = 0; p < photos_; ++p)
        prepared_.push_back(PreparePhoto(session.PhotoIndex.TileInfo(p).Feature, session.CurrentProject.MonoCellImage));
}

void TEvaluationsAhead::Clear()
{
    guessed_.clear();
    next_ = 0;
    missed_ = false;
}

void TEvaluationsAhead::Prepare(const Session& session, TFreeCellPicker& freeCells, const TPlacedCellGrid& placed)
{
    if (!missed_ && next_ < guessed_.size())
        return;
    several_.clear();
    // A guess that meets a cell whose row says it draws no pick goes on
    // differently from there, so it is guessed again with what the new rows
    // tell, a few times; the rows of cells it no longer reaches wait for
    // their turn.
    for (int round = 0; round < kGuessRounds; ++round) {
        const std::vector<TCellRef> unevaluated = Guess(session, freeCells, placed);
        if (unevaluated.empty())
            break;
        // Rows of cells guessed wrongly wait for their turn, within bounds.
        if (rows_.size() + unevaluated.size() > kMostRowsKept)
            rows_.clear();
        Evaluate(session, unevaluated);
    }
}

std::vector<TCellRef> TEvaluationsAhead::Guess(const Session& session, TFreeCellPicker& freeCells,
                                               const TPlacedCellGrid& placed)
{
    Clear();
    // The draws of one placement: the cell, the photo to start from, and the
    // pick among the candidates, which is drawn when more than one may be
    // picked.
    TRandom random = session.Random;
    const bool picks = session.CurrentProject.RandomLevel > 1;
    std::vector<int> taken;
    std::vector<TCellRef> unevaluated;
    for (int k = 0; k < cellsPerGuess_; ++k) {
        const int at = freeCells.Nth(random.Random(freeCells.Count()));
        if (at < 0)
            break;
        random.Random(photos_);
        const TCellRef cell = freeCells.Cell(at);
        const auto row = rows_.find(Key(cell));
        if (row == rows_.end())
            unevaluated.push_back(cell);
        if (picks && (row == rows_.end() || SeveralCandidates(session, placed, cell, row->second)))
            random.Random(TCandidateList::kEntries);
        guessed_.push_back(cell);
        freeCells.Take(at);
        taken.push_back(at);
    }
    for (int at : taken)
        freeCells.Refresh(session.CurrentProject, at);
    return unevaluated;
}

void TEvaluationsAhead::Evaluate(const Session& session, const std::vector<TCellRef>& cells)
{
    std::vector<TCellMatcher> matchers;
    matchers.reserve(cells.size());
    for (const TCellRef& ref : cells)
        matchers.push_back(CellMatcherFor(session, CellAt(session.CurrentProject, ref), ref.Layer));
    std::vector<TEvaluationRow> full(cells.size(), TEvaluationRow(static_cast<std::size_t>(photos_)));
    const std::function<void(int, int)> evaluate = [&](int begin, int end) {
        for (int e = begin; e < end; ++e) {
            const auto c = static_cast<std::size_t>(e / photos_);
            const int p = e % photos_;
            full[c][static_cast<std::size_t>(p)] =
                prepared_.empty() ? EvaluatePhoto(session, matchers[c], p)
                                  : EvaluatePreparedPhoto(session, matchers[c], prepared_[static_cast<std::size_t>(p)]);
        }
    };
    std::vector<TAheadRow> ranked(cells.size());
    const std::function<void(int, int)> rank = [&](int begin, int end) {
        for (int c = begin; c < end; ++c)
            ranked[static_cast<std::size_t>(c)] = RankBest(full[static_cast<std::size_t>(c)]);
    };
    const int count = static_cast<int>(cells.size());
    if (workers_) {
        workers_->ForSlices(count * photos_, kEvaluationsPerSlice, evaluate);
        workers_->ForSlices(count, 1, rank);
    } else {
        evaluate(0, count * photos_);
        rank(0, count);
    }
    for (std::size_t c = 0; c < cells.size(); ++c)
        rows_[Key(cells[c])] = std::move(ranked[c]);
}

TAheadRow TEvaluationsAhead::RankBest(const TEvaluationRow& row) const
{
    // The photos up to a difference that a sample of every kSampleStep-th
    // photo puts near the kBestRanked-th; a threshold that proves too low is
    // raised. Which photos pass does not matter for the results, only that
    // every photo left out differs more than every one taken.
    constexpr int kSampleStep = 4;
    std::vector<std::int32_t> sample;
    sample.reserve(static_cast<std::size_t>(photos_ / kSampleStep + 1));
    for (int p = 0; p < photos_; p += kSampleStep)
        sample.push_back(row[static_cast<std::size_t>(p)].Difference);
    std::vector<std::int64_t> keys;
    for (int want = kBestRanked;; want *= 2) {
        const std::size_t rank = static_cast<std::size_t>(want / kSampleStep);
        std::int32_t threshold = std::numeric_limits<std::int32_t>::max();
        if (want < photos_ && rank < sample.size()) {
            std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(rank), sample.end());
            threshold = sample[rank];
        }
        keys.clear();
        for (int p = 0; p < photos_; ++p) {
            const std::int32_t d = row[static_cast<std::size_t>(p)].Difference;
            if (d <= threshold)
                keys.push_back(static_cast<std::int64_t>(d) * (std::int64_t{1} << 32) + p);
        }
        if (static_cast<int>(keys.size()) >= std::min(kBestRanked, photos_))
            break;
    }
    // Difference and photo in one word, so sorting moves single numbers.
    // Cutting the sorted list short keeps every photo left out at least as
    // different as the last one kept.
    if (keys.size() > static_cast<std::size_t>(kBestRanked)) {
        std::nth_element(keys.begin(), keys.begin() + kBestRanked - 1, keys.end());
        keys.resize(static_cast<std::size_t>(kBestRanked));
    }
    std::sort(keys.begin(), keys.end());
    TAheadRow ranked;
    ranked.Best.reserve(keys.size());
    for (const std::int64_t k : keys) {
        const auto p = static_cast<int>(k & 0xFFFFFFFF);
        ranked.Best.push_back(TRankedPhoto{p, row[static_cast<std::size_t>(p)]});
    }
    return ranked;
}

namespace {

// Whether the photo, listed after a cell's first, stays in its list.
bool WithinLimits(const Session& session, const TMosaicCell& cell, const TRankedPhoto& r)
{
    const TCandidate c = CandidateOf(session, cell, r.Photo, r.Evaluation);
    return !OverColourLimits(c, session.CurrentProject) && !OverShapeLimit(c, session.CurrentProject);
}

} // namespace

bool TEvaluationsAhead::SeveralCandidates(const Session& session, const TPlacedCellGrid& placed, TCellRef cell,
                                          const TAheadRow& row)
{
    const auto known = several_.find(Key(cell));
    if (known != several_.end())
        return known->second;
    const TMosaicCell& measured = CellAt(session.CurrentProject, cell);
    MarkRadius(placed, session, measured, available_);
    // The list's first entry stays whatever the limits; any other usable
    // photo among its hundred that passes them makes a second. A row that
    // runs out first cannot tell, unless it holds every photo, and a pick
    // is then the likelier guess.
    bool several = static_cast<int>(row.Best.size()) < photos_;
    int listed = 0;
    for (std::size_t i = 0; i < row.Best.size(); ++i) {
        const int p = row.Best[i].Photo;
        if (!PhotoUsable(session, available_, p))
            continue;
        if (listed > 0 && WithinLimits(session, measured, row.Best[i])) {
            several = true;
            break;
        }
        if (++listed == TCandidateList::kEntries) {
            several = false;
            break;
        }
    }
    several_[Key(cell)] = several;
    return several;
}

const TAheadRow* TEvaluationsAhead::Take(TCellRef cell)
{
    if (!missed_ && next_ < guessed_.size()) {
        if (guessed_[next_] == cell)
            ++next_;
        else
            missed_ = true;
    }
    const auto found = rows_.find(Key(cell));
    if (found == rows_.end())
        return nullptr;
    taken_ = std::move(found->second);
    rows_.erase(found);
    return &taken_;
}

} // namespace qx
