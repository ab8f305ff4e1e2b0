#pragma once

#include "matching/PairCosts.h"
#include "matching/UseBounds.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qx {

class TWorkerPool;

// The pairs of cell and photo a placement flow may use, with their costs,
// kept per cell by photo number. Only a share of all pairs: the rest are
// priced against the flow's potentials and added where they pay.
class TPairGraph {
public:
    explicit TPairGraph(int cells) : pairs_(static_cast<std::size_t>(cells)) {}

    int CellCount() const { return static_cast<int>(pairs_.size()); }
    const std::vector<TPricedPhoto>& PairsOf(int c) const { return pairs_[static_cast<std::size_t>(c)]; }
    std::int64_t PairCount() const;
    bool Contains(int c, int p) const;
    // Adds the pairs of cell c it does not hold yet.
    void Add(int c, const std::vector<TPricedPhoto>& photos);

private:
    std::vector<std::vector<TPricedPhoto>> pairs_;
};

// Told, on the calling thread, how many cells of how many a long loop
// over the cells has done; may throw to stop the loop.
using TCellsDone = std::function<void(int done, int cells)>;

// Calls run(begin, end) over slices of 0 .. n - 1, on the workers when
// there are any, `sliceSize` cells at a time, and tells `done` between
// blocks of slices; run writes only to its own slice's places.
void ForCellSlices(TWorkerPool* workers, int n, int sliceSize, const std::function<void(int, int)>& run,
                   const TCellsDone& done);

// The pairs a placement starts from: each cell's cheapest photos, their
// costs raised by the photos' prices (when there are any: a photo much in
// demand costs more), or every pair when there are no prices and at most
// `allPairsUpTo` pairs; and
// for each photo that must be used and is among
// few cells' cheapest, its cheapest cells, so the photos' least uses can
// mostly be met within it.
TPairGraph SeedPairGraph(const TPairCosts& costs, const TUseBounds& uses, std::span<const std::int64_t> prices,
                         std::int64_t allPairsUpTo, TWorkerPool* workers, const TCellsDone& done);

// The dual values of a solved placement flow: a pair (c, p) left out pays
// exactly when Cost(c, p) + Photo[p] - Cell[c] < 0.
struct TFlowPotentials {
    std::vector<std::int64_t> Cell;
    std::vector<std::int64_t> Photo;
};

// Per cell, the pairs left out of the graph whose reduced cost is negative,
// the most negative first, at most `perCell` of them. Every pair left out
// is priced, through the photo table's bounds, so none that pays is missed.
// Photos with no use allowed are never priced.
std::vector<std::vector<TPricedPhoto>> PricePairsLeftOut(const TPairCosts& costs, const TUseBounds& uses,
                                                         const TPairGraph& graph, const TFlowPotentials& potentials,
                                                         int perCell, TWorkerPool* workers, const TCellsDone& done);

} // namespace qx
