#pragma once

#include "matching/PairCosts.h"
#include "matching/RadiusExchanges.h"
#include "matching/UseBounds.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qx {

class TWorkerPool;

// A total cost in its two parts: the cells beyond the difference limits,
// and the (raised) differences.
struct TCostParts {
    std::int64_t OverLimits = 0;
    std::int64_t Differences = 0;
};

// A placement of all cells together and what it took.
struct TBestOverall {
    std::vector<int> PhotoOfCell;  // -1 for a cell left empty
    std::vector<int> PairsOfCell;  // the photos the final flow offered each cell
    std::int64_t FlowCost = 0;     // least total cost within the use bounds, the radius aside
    std::int64_t FinalCost = 0;    // the total cost once the radius is kept
    TCostParts FlowParts;
    TCostParts FinalParts;
    int PricingRounds = 0;         // rounds that added pairs left out
    std::int64_t Pairs = 0;        // pairs in the final flow
    int HubCells = 0;              // cells the flow reached only through the hub
    TRadiusExchanges Exchanges;
};

// Where the placement changes how it works with the mosaic's size.
struct TPlacementSizes {
    // Mosaics from this many cells are seeded from a sample of their cells.
    int SampleFrom = 6000;
    // Mosaics without a sample start from all their pairs up to this many.
    std::int64_t AllPairsUpTo = 3'000'000;
};

// Gives every cell a photo at the least total cost within each photo's use
// bounds: a minimum-cost flow over a share of the pairs, priced against
// every pair left out until none pays, so it is optimal over all pairs;
// then exchanges that keep every repeat outside the radius. The result
// depends only on the arguments, not on the number of workers. Calls
// progress(0..100) on the calling thread; progress may throw to stop.
TBestOverall PlaceBestOverall(const TPairCosts& costs, const TUseBounds& uses, const TCellNeighbourhoods& near,
                              TWorkerPool* workers, const std::function<void(int)>& progress,
                              const TPlacementSizes& sizes = {});

} // namespace qx
