#include "matching/EvaluationsAhead.h"

#include "common/WorkerPool.h"
#include "matching/FreeCellPicker.h"

#include <algorithm>
#include <functional>

namespace qx {

namespace {

// Bounds the rows held at once: at most this many evaluations (8 MB).
constexpr int kEvaluationsAhead = 1 << 20;
constexpr int kMostCellsAhead = 64;
// Best photos ranked per cell: the candidate list plus room for photos
// the repeat rules take away.
constexpr int kBestRanked = TCandidateList::kEntries + 60;
// Evaluations per slice handed to a core.
constexpr int kEvaluationsPerSlice = 256;

} // namespace

TEvaluationsAhead::TEvaluationsAhead(const Session& session, TWorkerPool* workers)
    : workers_(workers), photos_(MatchablePhotoCount(session)),
      maxCells_(std::clamp(kEvaluationsAhead / std::max(photos_, 1), 1, kMostCellsAhead))
{
}

void TEvaluationsAhead::Clear()
{
    guessed_.clear();
    next_ = 0;
    missed_ = false;
}

void TEvaluationsAhead::Prepare(const Session& session, TFreeCellPicker& freeCells)
{
    if (!missed_ && next_ < guessed_.size())
        return;
    // A guess used up in full earns a longer one, a wrong one a shorter one.
    cells_ = missed_ ? std::max(1, cells_ / 2) : std::min(maxCells_, guessed_.empty() ? cells_ : cells_ * 2);
    Clear();
    // The draws of one placement: the cell, the photo to start from, and the
    // pick among the candidates, which is drawn when more than one may be
    // picked (the guess takes it that the cell finds more than one).
    TRandom random = session.Random;
    const bool picks = session.CurrentProject.RandomLevel > 1;
    std::vector<int> taken;
    for (int k = 0; k < cells_; ++k) {
        const int at = freeCells.Nth(random.Random(freeCells.Count()));
        if (at < 0)
            break;
        random.Random(photos_);
        if (picks)
            random.Random(TCandidateList::kEntries);
        guessed_.push_back(freeCells.Cell(at));
        freeCells.Take(at);
        taken.push_back(at);
    }
    for (int at : taken)
        freeCells.Refresh(session.CurrentProject, at);
    Evaluate(session);
}

void TEvaluationsAhead::Evaluate(const Session& session)
{
    std::vector<TCellMatcher> matchers;
    matchers.reserve(guessed_.size());
    for (const TCellRef& ref : guessed_)
        matchers.push_back(CellMatcherFor(session, CellAt(session.CurrentProject, ref), ref.Layer));
    rows_.resize(guessed_.size());
    for (TAheadRow& row : rows_)
        row.Row.resize(static_cast<std::size_t>(photos_));
    const std::function<void(int, int)> evaluate = [&](int begin, int end) {
        for (int e = begin; e < end; ++e) {
            const int c = e / photos_;
            const int p = e % photos_;
            rows_[static_cast<std::size_t>(c)].Row[static_cast<std::size_t>(p)] =
                EvaluatePhoto(session, matchers[static_cast<std::size_t>(c)], p);
        }
    };
    const std::function<void(int, int)> rank = [&](int begin, int end) {
        for (int c = begin; c < end; ++c)
            RankBest(rows_[static_cast<std::size_t>(c)]);
    };
    const int total = static_cast<int>(guessed_.size()) * photos_;
    if (workers_) {
        workers_->ForSlices(total, kEvaluationsPerSlice, evaluate);
        workers_->ForSlices(static_cast<int>(rows_.size()), 1, rank);
    } else {
        evaluate(0, total);
        rank(0, static_cast<int>(rows_.size()));
    }
}

void TEvaluationsAhead::RankBest(TAheadRow& row) const
{
    // Difference and photo in one word, so ranking moves single numbers.
    std::vector<std::int64_t> keys(static_cast<std::size_t>(photos_));
    for (int p = 0; p < photos_; ++p)
        keys[static_cast<std::size_t>(p)] =
            static_cast<std::int64_t>(row.Row[static_cast<std::size_t>(p)].Difference) * (std::int64_t{1} << 32) + p;
    const auto best = std::min<std::size_t>(kBestRanked, keys.size());
    std::nth_element(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(best) - 1, keys.end());
    std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(best));
    row.Best.resize(best);
    for (std::size_t i = 0; i < best; ++i)
        row.Best[i] = static_cast<int>(keys[i] & 0xFFFFFFFF);
}

const TAheadRow* TEvaluationsAhead::Take(TCellRef cell)
{
    if (missed_ || next_ >= guessed_.size())
        return nullptr;
    if (guessed_[next_] != cell) {
        missed_ = true;
        return nullptr;
    }
    return &rows_[next_++];
}

} // namespace qx
