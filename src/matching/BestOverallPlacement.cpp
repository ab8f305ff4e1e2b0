#include "matching/BestOverallPlacement.h"

#include "matching/PairGraph.h"
#include "matching/PlacementFlowSolve.h"

#include <algorithm>

namespace qx {

namespace {

// Pairs added per cell and round: the most paying first. More make fewer
// rounds but a larger flow to solve. Cells of a small mosaic whose photos
// must each be used may need hundreds.
constexpr int kPairsPerRound = 32;

// Shares of the progress bar: the sample, seeding the pairs, the flow's
// rounds, the radius.
constexpr int kSampleEnd = 10;
constexpr int kSeedEnd = 30;
constexpr int kFlowEnd = 70;

std::int64_t PairCost(const TPairCosts& costs, const TPairGraph& graph, int c, int p)
{
    const auto& pairs = graph.PairsOf(c);
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), p,
                                     [](const TPricedPhoto& pair, int photo) { return pair.Photo < photo; });
    return it != pairs.end() && it->Photo == p ? it->Cost : costs.Cost(c, p);
}

TCostParts PartsOf(const std::vector<std::int64_t>& costOfCell)
{
    TCostParts parts;
    for (const std::int64_t cost : costOfCell) {
        parts.OverLimits += cost / TPairCosts::kOverLimitCost;
        parts.Differences += cost % TPairCosts::kOverLimitCost;
    }
    return parts;
}

std::function<void(int, int)> Scaled(const std::function<void(int)>& progress, int from, int to)
{
    return [&progress, from, to](int done, int of) {
        progress(from + static_cast<int>(static_cast<std::int64_t>(to - from) * done / std::max(of, 1)));
    };
}

// Large mosaics first place every kSampleStep-th cell, whose photo
// potentials tell what each photo's demand costs, so the pairs the whole
// mosaic starts from are nearly those it needs. The sample is placed the
// same way, from a sample of its own while it is large enough.
constexpr int kSampleStep = 4;

TFlowSolution SolveOverAllPairs(const TPairCosts& costs, const TUseBounds& uses, TPairGraph& graph,
                                TWorkerPool* workers, const std::function<void(int)>& progress, int& rounds);

// A photo's uses scaled to a sample of the cells, the most rounded up. The
// least are rounded up too while the sample can hold them: a photo that
// must be used once is then used once in the sample as well, and its
// potential there says what that use costs. Rounded down, most such
// photos would be left out of the sample and priced as if unwanted.
TUseBounds SampledUses(const TUseBounds& uses, int sampled, int cells)
{
    const auto scaled = [&](int count, int roundUp) {
        return static_cast<int>((static_cast<std::int64_t>(count) * sampled + roundUp) / cells);
    };
    std::int64_t leastUp = 0;
    for (const int least : uses.Least)
        leastUp += scaled(least, cells - 1);
    const int leastRoundUp = leastUp <= sampled ? cells - 1 : 0;
    TUseBounds sample = uses;
    for (std::size_t p = 0; p < uses.Least.size(); ++p) {
        sample.Least[p] = scaled(uses.Least[p], leastRoundUp);
        sample.Most[p] = std::max(sample.Least[p], scaled(uses.Most[p], cells - 1));
    }
    return sample;
}

// The photos' prices for seeding a large mosaic: the photo potentials of
// the sample's placement, none for a small mosaic.
std::vector<std::int64_t> SamplePrices(const TPairCosts& costs, const TUseBounds& uses, TWorkerPool* workers,
                                       const std::function<void(int)>& progress, const TPlacementSizes& sizes)
{
    if (costs.CellCount() < sizes.SampleFrom)
        return {};
    const TPairCosts sample = costs.Sample(kSampleStep, workers);
    const TUseBounds sampleUses = SampledUses(uses, sample.CellCount(), costs.CellCount());
    const std::vector<std::int64_t> prices = SamplePrices(sample, sampleUses, workers, [](int) {}, sizes);
    TPairGraph graph = SeedPairGraph(sample, sampleUses, prices, sizes.AllPairsUpTo, workers, {});
    int rounds = 0;
    const auto sampleProgress = [&](int percent) { progress(percent * kSampleEnd / 100); };
    return SolveOverAllPairs(sample, sampleUses, graph, workers, sampleProgress, rounds).Potentials.Photo;
}

// Solves the flow over the graph, adding the pairs left out that pay until
// none does.
TFlowSolution SolveOverAllPairs(const TPairCosts& costs, const TUseBounds& uses, TPairGraph& graph,
                                TWorkerPool* workers, const std::function<void(int)>& progress, int& rounds)
{
    for (rounds = 0;; ++rounds) {
        // The rounds are not known ahead: each takes half of what is left.
        const int from = kFlowEnd - (kFlowEnd - kSeedEnd) / (1 << std::min(rounds, 10));
        const int to = kFlowEnd - (kFlowEnd - kSeedEnd) / (2 << std::min(rounds, 10));
        TFlowSolution solution = SolvePlacementFlow(graph, uses);
        const std::vector<std::vector<TPricedPhoto>> paying =
            PricePairsLeftOut(costs, uses, graph, solution.Potentials, kPairsPerRound, workers,
                              Scaled(progress, from, to));
        if (std::all_of(paying.begin(), paying.end(), [](const auto& pairs) { return pairs.empty(); }))
            return solution;
        for (int c = 0; c < graph.CellCount(); ++c)
            graph.Add(c, paying[static_cast<std::size_t>(c)]);
    }
}

} // namespace

TBestOverall PlaceBestOverall(const TPairCosts& costs, const TUseBounds& uses, const TCellNeighbourhoods& near,
                              TWorkerPool* workers, const std::function<void(int)>& progress,
                              const TPlacementSizes& sizes)
{
    TBestOverall result;
    const std::vector<std::int64_t> prices = SamplePrices(costs, uses, workers, progress, sizes);
    TPairGraph graph =
        SeedPairGraph(costs, uses, prices, sizes.AllPairsUpTo, workers, Scaled(progress, kSampleEnd, kSeedEnd));
    const TFlowSolution flow = SolveOverAllPairs(costs, uses, graph, workers, progress, result.PricingRounds);
    result.PhotoOfCell = flow.PhotoOfCell;
    result.HubCells = flow.HubCells;
    result.Pairs = graph.PairCount();

    std::vector<std::int64_t> costOfCell(result.PhotoOfCell.size());
    for (int c = 0; c < graph.CellCount(); ++c) {
        const int p = result.PhotoOfCell[static_cast<std::size_t>(c)];
        costOfCell[static_cast<std::size_t>(c)] = p >= 0 ? PairCost(costs, graph, c, p) : 0;
        result.PairsOfCell.push_back(static_cast<int>(graph.PairsOf(c).size()));
    }
    for (const std::int64_t cost : costOfCell)
        result.FlowCost += cost;
    result.FlowParts = PartsOf(costOfCell);

    // A cell that must give up its photo takes the closest one the radius
    // leaves it, within the limits or not, as a candidate list's first
    // entry is never struck out.
    const TPairCosts free = costs.WithoutLimits();
    std::vector<std::int64_t> freeCostOfCell(costOfCell.size());
    for (std::size_t c = 0; c < costOfCell.size(); ++c)
        freeCostOfCell[c] = costOfCell[c] % TPairCosts::kOverLimitCost;
    result.Exchanges = KeepRepeatRadius(free, uses, near, result.PhotoOfCell, freeCostOfCell, [&](int percent) {
        progress(kFlowEnd + (100 - kFlowEnd) * percent / 100);
    });
    for (std::size_t c = 0; c < costOfCell.size(); ++c) {
        const int p = result.PhotoOfCell[c];
        costOfCell[c] = p >= 0 ? PairCost(costs, graph, static_cast<int>(c), p) : 0;
        result.FinalCost += costOfCell[c];
    }
    result.FinalParts = PartsOf(costOfCell);
    return result;
}

} // namespace qx
