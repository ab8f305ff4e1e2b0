#include "matching/PairGraph.h"

#include "common/WorkerPool.h"

#include <algorithm>
#include <limits>

namespace qx {

namespace {

// Each cell starts with this many of its cheapest photos: enough that the
// flow seldom needs more, few enough that solving it stays quick.
constexpr int kCellPairs = 12;
// A photo that must be used n times starts with its n + kSpareCells
// cheapest cells when fewer cells than that start with it.
constexpr int kSpareCells = 4;
constexpr int kCellsPerSlice = 256;
// Cells between reports of a long loop: a multiple of every slice size.
constexpr int kCellsPerBlock = 8192;
// The scarce photos' sweep keeps heaps per slice, so its slices are long.
constexpr int kScarceSlice = 1024;
// Sweeps for scarce photos whose cheapest cells others took, each looking
// four times as far: the last kSpareCells << (2 * (kLookFurtherRounds - 1))
// cells beyond what a photo is short of.
constexpr int kLookFurtherRounds = 6;

bool ByPhoto(const TPricedPhoto& a, const TPricedPhoto& b)
{
    return a.Photo < b.Photo;
}

struct TCellCost {
    std::int64_t Cost = 0;
    int Cell = 0;
    bool operator<(const TCellCost& o) const { return Cost != o.Cost ? Cost < o.Cost : Cell < o.Cell; }
};

// The photos used too seldom among the cells' cheapest, with how many
// cheapest cells each should be offered and how many it must still be
// given cells of its own.
struct TScarcePhotos {
    std::vector<int> Photos;
    std::vector<int> Wanted;
    std::vector<int> Short;
};

TScarcePhotos ScarcePhotos(const TUseBounds& uses, const TPairGraph& graph)
{
    std::vector<int> appearances(static_cast<std::size_t>(uses.PhotoCount()));
    for (int c = 0; c < graph.CellCount(); ++c)
        for (const TPricedPhoto& pair : graph.PairsOf(c))
            ++appearances[static_cast<std::size_t>(pair.Photo)];
    TScarcePhotos scarce;
    for (int p = 0; p < uses.PhotoCount(); ++p) {
        const int wanted = uses.Least[static_cast<std::size_t>(p)] + kSpareCells;
        if (uses.Least[static_cast<std::size_t>(p)] > 0 && appearances[static_cast<std::size_t>(p)] < wanted) {
            scarce.Photos.push_back(p);
            scarce.Wanted.push_back(wanted);
            scarce.Short.push_back(uses.Least[static_cast<std::size_t>(p)]);
        }
    }
    return scarce;
}

// One slice's cheapest cells of every scarce photo, as heaps with the
// dearest on top.
std::vector<std::vector<TCellCost>> CheapestCellsIn(const TPairCosts& costs, const TScarcePhotos& scarce,
                                                    const std::vector<std::uint8_t>& taken, int begin, int end)
{
    std::vector<std::vector<TCellCost>> heaps(scarce.Photos.size());
    std::vector<std::int32_t> bounds(static_cast<std::size_t>(costs.PhotoCount()));
    for (int c = begin; c < end; ++c) {
        if (taken[static_cast<std::size_t>(c)])
            continue;
        const TPairCosts::TCellPricing pricing = costs.PricingFor(c);
        costs.LowerBounds(pricing, bounds);
        for (std::size_t i = 0; i < scarce.Photos.size(); ++i) {
            std::vector<TCellCost>& heap = heaps[i];
            const int p = scarce.Photos[i];
            const bool full = static_cast<int>(heap.size()) == scarce.Wanted[i];
            if (full && bounds[static_cast<std::size_t>(p)] >= heap.front().Cost)
                continue;
            const TCellCost k{costs.Cost(c, pricing, p), c};
            if (full) {
                if (!(k < heap.front()))
                    continue;
                std::pop_heap(heap.begin(), heap.end());
                heap.back() = k;
            } else {
                heap.push_back(k);
            }
            std::push_heap(heap.begin(), heap.end());
        }
    }
    return heaps;
}

// Merges one slice's heaps into the heaps kept over all cells.
void MergeHeaps(const TScarcePhotos& scarce, const std::vector<std::vector<TCellCost>>& slice,
                std::vector<std::vector<TCellCost>>& all)
{
    for (std::size_t i = 0; i < slice.size(); ++i) {
        std::vector<TCellCost>& kept = all[i];
        kept.insert(kept.end(), slice[i].begin(), slice[i].end());
        std::sort(kept.begin(), kept.end());
        kept.resize(std::min(kept.size(), static_cast<std::size_t>(scarce.Wanted[i])));
    }
}

// Every scarce photo's cheapest cells that no photo has taken.
std::vector<std::vector<TCellCost>> CheapestCellsOf(const TPairCosts& costs, const TScarcePhotos& scarce,
                                                    const std::vector<std::uint8_t>& taken, TWorkerPool* workers,
                                                    const TCellsDone& done)
{
    std::vector<std::vector<TCellCost>> cheapest(scarce.Photos.size());
    std::vector<std::vector<std::vector<TCellCost>>> slices(kCellsPerBlock / kScarceSlice);
    const auto run = [&](int begin, int end) {
        slices[static_cast<std::size_t>(begin % kCellsPerBlock / kScarceSlice)] =
            CheapestCellsIn(costs, scarce, taken, begin, end);
    };
    ForCellSlices(workers, static_cast<int>(taken.size()), kScarceSlice, run, [&](int cellsDone, int cells) {
        for (auto& slice : slices) {
            MergeHeaps(scarce, slice, cheapest);
            slice.clear();
        }
        if (done)
            done(cellsDone, cells);
    });
    return cheapest;
}

// Takes for each scarce photo, the cheapest pairs of all first, cells no
// other photo took, until it has as many as it must be used, and offers it
// those and its kSpareCells cheapest beyond what it was short of; what is
// left are the photos still short of cells.
TScarcePhotos TakeCells(const TScarcePhotos& scarce, const std::vector<std::vector<TCellCost>>& cheapest,
                        std::vector<std::uint8_t>& taken, std::vector<std::vector<TPricedPhoto>>& offered)
{
    std::vector<std::pair<TCellCost, std::size_t>> offers;
    for (std::size_t i = 0; i < scarce.Photos.size(); ++i)
        for (std::size_t rank = 0; rank < cheapest[i].size(); ++rank) {
            const TCellCost& k = cheapest[i][rank];
            offers.emplace_back(k, i);
            if (static_cast<int>(rank) < scarce.Short[i] + kSpareCells)
                offered[static_cast<std::size_t>(k.Cell)].push_back(TPricedPhoto{scarce.Photos[i], k.Cost});
        }
    std::sort(offers.begin(), offers.end());
    std::vector<int> shortOf = scarce.Short;
    for (const auto& [k, i] : offers)
        if (shortOf[i] > 0 && !taken[static_cast<std::size_t>(k.Cell)]) {
            taken[static_cast<std::size_t>(k.Cell)] = 1;
            --shortOf[i];
            offered[static_cast<std::size_t>(k.Cell)].push_back(TPricedPhoto{scarce.Photos[i], k.Cost});
        }
    TScarcePhotos left;
    for (std::size_t i = 0; i < scarce.Photos.size(); ++i)
        if (shortOf[i] > 0) {
            left.Photos.push_back(scarce.Photos[i]);
            left.Short.push_back(shortOf[i]);
        }
    return left;
}

// Gives each photo that must be used and is among few cells' cheapest its
// cheapest cells, and makes sure the photos' least uses can be met within
// the graph: photos whose cheapest cells went to others look further, four
// times as far each round. Photos alike in a low-variety picture all suit
// the same few cells; without this the flow meets their least uses only
// through the hub, whose cost then prices every pair as paying.
void AddCellsOfScarcePhotos(const TPairCosts& costs, const TUseBounds& uses, TPairGraph& graph, TWorkerPool* workers,
                            const TCellsDone& done)
{
    TScarcePhotos scarce = ScarcePhotos(uses, graph);
    const int n = graph.CellCount();
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(n), 0);
    for (int round = 0; !scarce.Photos.empty() && round < kLookFurtherRounds; ++round) {
        // Only the first sweep moves the progress bar; the others only
        // give the chance to stop.
        const TCellsDone told = round == 0 ? done : [&](int, int) {
            if (done)
                done(n, n);
        };
        const std::vector<std::vector<TCellCost>> cheapest = CheapestCellsOf(costs, scarce, taken, workers, told);
        std::vector<std::vector<TPricedPhoto>> added(static_cast<std::size_t>(n));
        const TScarcePhotos left = TakeCells(scarce, cheapest, taken, added);
        for (int c = 0; c < n; ++c)
            graph.Add(c, added[static_cast<std::size_t>(c)]);
        scarce = left;
        for (const int shortOf : scarce.Short)
            scarce.Wanted.push_back(shortOf + (kSpareCells << (2 * (round + 1))));
    }
}

// A pair left out that pays, with what it would save.
struct TPayingPair {
    TPricedPhoto Pair;
    std::int64_t Reduced = 0;
};

// a - b, held at the ends of the range where it would overflow: a flow's
// potentials may lie far apart where its pairs leave nodes unconnected.
std::int64_t SaturatedDifference(std::int64_t a, std::int64_t b)
{
    std::int64_t d = 0;
    if (__builtin_sub_overflow(a, b, &d))
        return a > b ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return d;
}

std::vector<TPricedPhoto> EveryPair(const TPairCosts& costs, const TUseBounds& uses, int c)
{
    const TCellMatcher matcher = costs.MatcherFor(c);
    std::vector<TPricedPhoto> pairs;
    for (int p = 0; p < costs.PhotoCount(); ++p)
        if (uses.Most[static_cast<std::size_t>(p)] > 0)
            pairs.push_back(TPricedPhoto{p, costs.Cost(c, matcher, p)});
    return pairs;
}

std::vector<TPricedPhoto> PayingPairsOf(const TPairCosts& costs, const TUseBounds& uses, const TPairGraph& graph,
                                        const TFlowPotentials& potentials, int c, int perCell,
                                        std::vector<std::int32_t>& bounds)
{
    const TPairCosts::TCellPricing pricing = costs.PricingFor(c);
    costs.LowerBounds(pricing, bounds);
    const std::int64_t cellPotential = potentials.Cell[static_cast<std::size_t>(c)];
    std::vector<TPayingPair> paying;
    for (int p = 0; p < costs.PhotoCount(); ++p) {
        const auto at = static_cast<std::size_t>(p);
        if (uses.Most[at] == 0)
            continue;
        // The pair pays when its cost stays below this.
        const std::int64_t limit = SaturatedDifference(cellPotential, potentials.Photo[at]);
        if (bounds[at] >= limit || costs.LeastCost(c, p, bounds[at]) >= limit || graph.Contains(c, p))
            continue;
        const std::int64_t cost = costs.Cost(c, pricing, p);
        if (cost < limit)
            paying.push_back(TPayingPair{TPricedPhoto{p, cost}, SaturatedDifference(cost, limit)});
    }
    const auto kept = static_cast<std::ptrdiff_t>(std::min(paying.size(), static_cast<std::size_t>(perCell)));
    std::partial_sort(paying.begin(), paying.begin() + kept, paying.end(), [](const auto& a, const auto& b) {
        return a.Reduced != b.Reduced ? a.Reduced < b.Reduced : a.Pair.Photo < b.Pair.Photo;
    });
    std::vector<TPricedPhoto> best;
    for (auto it = paying.begin(); it != paying.begin() + kept; ++it)
        best.push_back(it->Pair);
    return best;
}

} // namespace

std::int64_t TPairGraph::PairCount() const
{
    std::int64_t n = 0;
    for (const auto& pairs : pairs_)
        n += static_cast<std::int64_t>(pairs.size());
    return n;
}

bool TPairGraph::Contains(int c, int p) const
{
    const auto& pairs = PairsOf(c);
    return std::binary_search(pairs.begin(), pairs.end(), TPricedPhoto{p, 0}, ByPhoto);
}

void TPairGraph::Add(int c, const std::vector<TPricedPhoto>& photos)
{
    auto& pairs = pairs_[static_cast<std::size_t>(c)];
    for (const TPricedPhoto& photo : photos)
        if (!Contains(c, photo.Photo))
            pairs.insert(std::upper_bound(pairs.begin(), pairs.end(), photo, ByPhoto), photo);
}

void ForCellSlices(TWorkerPool* workers, int n, int sliceSize, const std::function<void(int, int)>& run,
                   const TCellsDone& done)
{
    for (int block = 0; block < n; block += kCellsPerBlock) {
        const int cells = std::min(kCellsPerBlock, n - block);
        const auto inBlock = [&](int begin, int end) { run(block + begin, block + end); };
        if (workers)
            workers->ForSlices(cells, sliceSize, inBlock);
        else
            inBlock(0, cells);
        if (done)
            done(block + cells, n);
    }
}

TPairGraph SeedPairGraph(const TPairCosts& costs, const TUseBounds& uses, std::span<const std::int64_t> prices,
                         std::int64_t allPairsUpTo, TWorkerPool* workers, const TCellsDone& done)
{
    const int n = costs.CellCount();
    const bool everyPhoto = std::none_of(uses.Most.begin(), uses.Most.end(), [](int most) { return most == 0; });
    const TPhotoTable::TUsable usable =
        everyPhoto ? TPhotoTable::TUsable{} : [&](int p) { return uses.Most[static_cast<std::size_t>(p)] > 0; };
    const std::int64_t usableCount = std::count_if(uses.Most.begin(), uses.Most.end(), [](int most) { return most > 0; });
    std::vector<std::vector<TPricedPhoto>> cheapest(static_cast<std::size_t>(n));
    // The two sweeps each report half of the cells.
    const auto half = [&](int offset) {
        return [&, offset](int cellsDone, int cells) {
            if (done)
                done(offset + cellsDone / 2, cells);
        };
    };
    const bool all = prices.empty() && n * usableCount <= allPairsUpTo;
    ForCellSlices(
        workers, n, kCellsPerSlice,
        [&](int begin, int end) {
            for (int c = begin; c < end; ++c)
                cheapest[static_cast<std::size_t>(c)] =
                    all ? EveryPair(costs, uses, c) : costs.Cheapest(c, kCellPairs, usable, prices);
        },
        half(0));
    TPairGraph graph(n);
    for (int c = 0; c < n; ++c)
        graph.Add(c, cheapest[static_cast<std::size_t>(c)]);
    AddCellsOfScarcePhotos(costs, uses, graph, workers, half(n / 2));
    return graph;
}

std::vector<std::vector<TPricedPhoto>> PricePairsLeftOut(const TPairCosts& costs, const TUseBounds& uses,
                                                         const TPairGraph& graph, const TFlowPotentials& potentials,
                                                         int perCell, TWorkerPool* workers, const TCellsDone& done)
{
    const int n = costs.CellCount();
    std::vector<std::vector<TPricedPhoto>> paying(static_cast<std::size_t>(n));
    ForCellSlices(
        workers, n, kCellsPerSlice,
        [&](int begin, int end) {
            std::vector<std::int32_t> bounds(static_cast<std::size_t>(costs.PhotoCount()));
            for (int c = begin; c < end; ++c)
                paying[static_cast<std::size_t>(c)] =
                    PayingPairsOf(costs, uses, graph, potentials, c, perCell, bounds);
        },
        done);
    return paying;
}

} // namespace qx
