#include "matching/RadiusExchanges.h"

#include <algorithm>
#include <optional>

namespace qx {

namespace {

// A cell that must change looks for a trade among this many of its
// cheapest photos, and among this many cells showing each.
constexpr int kTradePhotos = 4;
constexpr int kTradeCells = 16;
// Cells that may give a photo up in a chain of two moves.
constexpr int kGivers = 8;
// Cells between progress reports.
constexpr int kReportEvery = 256;
// Rounds of lowering the cost round the changes; each round looks only
// round the changes of the round before.
constexpr int kLoweringRounds = 8;

// A cell's new photo, and the partner cell that changes with it: the cell
// it trades with, or the cell that gives up the new photo for another.
struct TMove {
    int Photo = -1;
    std::int64_t Cost = 0;
    int Partner = -1; // -1 for none
    int PartnerPhoto = -1;
    std::int64_t PartnerCost = 0;
    std::int64_t Delta = 0;
};

class TRepair {
public:
    TRepair(const TPairCosts& costs, const TUseBounds& uses, const TCellNeighbourhoods& near,
            std::vector<int>& photoOfCell, std::vector<std::int64_t>& costOfCell)
        : costs_(costs), uses_(uses), near_(near), photo_(photoOfCell), cost_(costOfCell),
          used_(static_cast<std::size_t>(uses.PhotoCount())), cellsOf_(static_cast<std::size_t>(uses.PhotoCount()))
    {
        for (int c = 0; c < CellCount(); ++c)
            if (PhotoOf(c) >= 0)
                Take(c, PhotoOf(c));
    }

    int CellCount() const { return static_cast<int>(photo_.size()); }
    int PhotoOf(int c) const { return photo_[static_cast<std::size_t>(c)]; }

    bool Conflicted(int c) const
    {
        const int p = PhotoOf(c);
        bool found = false;
        if (p >= 0)
            near_.ForEachNear(c, [&](int d) { found = found || PhotoOf(d) == p; });
        return found;
    }

    // The photos shown near cell c, but for cell `besides`'s.
    std::vector<int> PhotosNear(int c, int besides = -1) const
    {
        std::vector<int> shown;
        near_.ForEachNear(c, [&](int d) {
            if (d != besides && PhotoOf(d) >= 0)
                shown.push_back(PhotoOf(d));
        });
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        return shown;
    }

    // The cheapest photo cell c may take instead of its own under the
    // radius and the use bounds: its own photo's least uses only when
    // `keepLeast` is set, the new photo's most uses only when `keepMost` is.
    std::optional<TMove> Reassignment(int c, bool keepLeast, bool keepMost = true) const
    {
        const int p = PhotoOf(c);
        if (keepLeast && p >= 0 && Used(p) <= uses_.Least[static_cast<std::size_t>(p)])
            return std::nullopt;
        const std::vector<int> shown = PhotosNear(c);
        const auto usable = [&](int q) {
            const auto most = uses_.Most[static_cast<std::size_t>(q)];
            return q != p && (keepMost ? Used(q) < most : most > 0) &&
                   !std::binary_search(shown.begin(), shown.end(), q);
        };
        const std::vector<TPricedPhoto> best = costs_.Cheapest(c, 1, usable);
        if (best.empty())
            return std::nullopt;
        return TMove{best.front().Photo, best.front().Cost, -1, -1, 0, best.front().Cost - cost_[Index(c)]};
    }

    // The cheapest trade of cell c's photo with a cell elsewhere that keeps
    // the radius at both; the use counts stay as they are.
    std::optional<TMove> Trade(int c) const
    {
        const int p = PhotoOf(c);
        const std::vector<int> shown = PhotosNear(c);
        const auto usable = [&](int q) {
            return q != p && uses_.Most[static_cast<std::size_t>(q)] > 0 &&
                   !std::binary_search(shown.begin(), shown.end(), q);
        };
        std::optional<TMove> best;
        for (const TPricedPhoto& q : costs_.Cheapest(c, kTradePhotos, usable)) {
            const auto& showing = cellsOf_[static_cast<std::size_t>(q.Photo)];
            // Cells spread over the photo's uses, so they lie all over the
            // mosaic rather than in one corner.
            const std::size_t step = std::max<std::size_t>(1, showing.size() / kTradeCells);
            for (std::size_t i = 0; i < showing.size(); i += step) {
                const int d = showing[i];
                const std::vector<int> nearD = PhotosNear(d, c);
                if (std::binary_search(nearD.begin(), nearD.end(), p))
                    continue;
                const std::int64_t partnerCost = costs_.Cost(d, p);
                const std::int64_t delta = q.Cost + partnerCost - cost_[Index(c)] - cost_[Index(d)];
                if (!best || delta < best->Delta)
                    best = TMove{q.Photo, q.Cost, d, p, partnerCost, delta};
            }
        }
        return best;
    }

    // The cheapest move of cell c to a photo q that one other cell keeps
    // from it, a neighbour showing q or, with q used as often as it may be,
    // any cell showing it, which in turn takes the cheapest photo it may:
    // for when no single move or trade keeps the radius and the bounds.
    std::optional<TMove> Chain(int c) const
    {
        const int p = PhotoOf(c);
        std::vector<int> near;
        near_.ForEachNear(c, [&](int d) { near.push_back(d); });
        const auto holdersNear = [&](int q) {
            return std::count_if(near.begin(), near.end(), [&](int d) { return PhotoOf(d) == q; });
        };
        const auto usable = [&](int q) {
            return q != p && uses_.Most[static_cast<std::size_t>(q)] > 0 && holdersNear(q) <= 1;
        };
        std::optional<TMove> best;
        for (const TPricedPhoto& q : costs_.Cheapest(c, kTradePhotos, usable))
            for (const int e : Givers(c, q.Photo, near)) {
                const std::optional<TPricedPhoto> r = Replacement(e, c, q.Photo, p);
                if (!r)
                    continue;
                const std::int64_t delta = q.Cost + r->Cost - cost_[Index(c)] - cost_[Index(e)];
                if (!best || delta < best->Delta)
                    best = TMove{q.Photo, q.Cost, e, r->Photo, r->Cost, delta};
            }
        return best;
    }

    std::optional<TMove> CheapestChange(int c) const
    {
        std::optional<TMove> move = Reassignment(c, true);
        if (std::optional<TMove> trade = Trade(c); trade && (!move || trade->Delta < move->Delta))
            move = trade;
        return move;
    }

    void Apply(int c, const TMove& move, TRadiusExchanges& counts)
    {
        const bool trade = move.Partner >= 0 && move.PartnerPhoto == PhotoOf(c);
        if (move.Partner >= 0)
            Put(move.Partner, move.PartnerPhoto, move.PartnerCost);
        if (trade)
            ++counts.Swaps;
        else
            counts.Moves += move.Partner >= 0 ? 2 : 1;
        Put(c, move.Photo, move.Cost);
    }

    void Empty(int c)
    {
        Put(c, -1, 0);
    }

private:
    static std::size_t Index(int c) { return static_cast<std::size_t>(c); }

    // The cells that could give photo q up to cell c: the neighbour showing
    // it, or when none does and q may not be used once more, some of the
    // cells showing it.
    std::vector<int> Givers(int c, int q, const std::vector<int>& near) const
    {
        for (const int d : near)
            if (PhotoOf(d) == q)
                return {d};
        if (Used(q) < uses_.Most[static_cast<std::size_t>(q)])
            return {};
        const auto& showing = cellsOf_[static_cast<std::size_t>(q)];
        std::vector<int> givers;
        const std::size_t step = std::max<std::size_t>(1, showing.size() / kGivers);
        for (std::size_t i = 0; i < showing.size(); i += step)
            if (showing[i] != c)
                givers.push_back(showing[i]);
        return givers;
    }

    // The cheapest photo for cell e once it gives q to cell c, which gives
    // up p: allowed by the radius around e (c then shows q) and by the use
    // bounds, p's included.
    std::optional<TPricedPhoto> Replacement(int e, int c, int q, int p) const
    {
        if (p >= 0 && Used(p) <= uses_.Least[static_cast<std::size_t>(p)]) {
            const std::vector<int> shown = PhotosNear(e, c);
            if (std::binary_search(shown.begin(), shown.end(), p))
                return std::nullopt;
            return TPricedPhoto{p, costs_.Cost(e, p)};
        }
        const std::vector<int> shown = PhotosNear(e, c);
        const auto usable = [&](int r) {
            return r != q && (r == p || Used(r) < uses_.Most[static_cast<std::size_t>(r)]) &&
                   !std::binary_search(shown.begin(), shown.end(), r);
        };
        const std::vector<TPricedPhoto> best = costs_.Cheapest(e, 1, usable);
        if (best.empty())
            return std::nullopt;
        return best.front();
    }
    int Used(int p) const { return used_[static_cast<std::size_t>(p)]; }

    void Take(int c, int p)
    {
        ++used_[static_cast<std::size_t>(p)];
        cellsOf_[static_cast<std::size_t>(p)].push_back(c);
    }

    void Put(int c, int photo, std::int64_t cost)
    {
        if (const int old = PhotoOf(c); old >= 0) {
            --used_[static_cast<std::size_t>(old)];
            auto& showing = cellsOf_[static_cast<std::size_t>(old)];
            showing.erase(std::find(showing.begin(), showing.end(), c));
        }
        photo_[Index(c)] = photo;
        cost_[Index(c)] = cost;
        if (photo >= 0)
            Take(c, photo);
    }

    const TPairCosts& costs_;
    const TUseBounds& uses_;
    const TCellNeighbourhoods& near_;
    std::vector<int>& photo_;
    std::vector<std::int64_t>& cost_;
    std::vector<int> used_;
    std::vector<std::vector<int>> cellsOf_;
};

std::vector<int> ConflictedCells(const TRepair& repair)
{
    std::vector<int> cells;
    for (int c = 0; c < repair.CellCount(); ++c)
        if (repair.Conflicted(c))
            cells.push_back(c);
    return cells;
}

// The conflicted cells, those whose change costs least first.
std::vector<int> ByCheapestChange(const TRepair& repair, std::vector<int> cells)
{
    std::vector<std::pair<std::int64_t, int>> keyed;
    for (const int c : cells) {
        const std::optional<TMove> move = repair.Reassignment(c, true);
        keyed.emplace_back(move ? move->Delta : TPairCosts::kOverLimitCost, c);
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        cells[i] = keyed[i].second;
    return cells;
}

// Ends the conflict at cell c: its cheapest change or chain of two moves,
// else a move that leaves a photo under its least uses, else one beyond
// its most, else no photo at all: a photo used once more than asked shows
// less than a hole.
void Resolve(TRepair& repair, int c, TRadiusExchanges& counts)
{
    if (std::optional<TMove> move = repair.CheapestChange(c)) {
        repair.Apply(c, *move, counts);
    } else if (std::optional<TMove> chain = repair.Chain(c)) {
        repair.Apply(c, *chain, counts);
    } else if (std::optional<TMove> forced = repair.Reassignment(c, false)) {
        repair.Apply(c, *forced, counts);
        ++counts.BoundsBroken;
    } else if (std::optional<TMove> beyond = repair.Reassignment(c, false, false)) {
        repair.Apply(c, *beyond, counts);
        ++counts.BoundsBroken;
    } else {
        repair.Empty(c);
        ++counts.Emptied;
    }
}

// The changed cells with their neighbours, each once, in cell order.
std::vector<int> AroundChanges(const TCellNeighbourhoods& near, std::vector<int> changed)
{
    const std::size_t n = changed.size();
    for (std::size_t i = 0; i < n; ++i)
        near.ForEachNear(changed[i], [&](int d) { changed.push_back(d); });
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

// Cells near a change may now take a photo that was shown next to them at
// a gain; every change opens the same chance around it, until no change
// gains or the rounds run out.
void LowerNearChanges(TRepair& repair, const TCellNeighbourhoods& near, std::vector<int> changed,
                      TRadiusExchanges& counts)
{
    for (int round = 0; round < kLoweringRounds && !changed.empty(); ++round) {
        std::vector<int> next;
        for (const int c : AroundChanges(near, std::move(changed))) {
            if (repair.PhotoOf(c) < 0)
                continue;
            const std::optional<TMove> move = repair.Reassignment(c, true);
            if (!move || move->Delta >= 0)
                continue;
            repair.Apply(c, *move, counts);
            next.push_back(c);
        }
        changed = std::move(next);
    }
}

} // namespace

TRadiusExchanges KeepRepeatRadius(const TPairCosts& costs, const TUseBounds& uses, const TCellNeighbourhoods& near,
                                  std::vector<int>& photoOfCell, std::vector<std::int64_t>& costOfCell,
                                  const std::function<void(int)>& progress)
{
    TRepair repair(costs, uses, near, photoOfCell, costOfCell);
    TRadiusExchanges counts;
    const std::vector<int> conflicted = ByCheapestChange(repair, ConflictedCells(repair));
    std::vector<int> changed;
    for (std::size_t i = 0; i < conflicted.size(); ++i) {
        const int c = conflicted[i];
        if (repair.Conflicted(c)) {
            Resolve(repair, c, counts);
            changed.push_back(c);
        }
        if (i % kReportEvery == 0)
            progress(static_cast<int>(i * 90 / conflicted.size()));
    }
    LowerNearChanges(repair, near, changed, counts);
    progress(100);
    return counts;
}

} // namespace qx
