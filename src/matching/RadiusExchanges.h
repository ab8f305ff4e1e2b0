#pragma once

#include "matching/CellNeighbourhoods.h"
#include "matching/PairCosts.h"
#include "matching/UseBounds.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qx {

// What keeping the repeat radius changed.
struct TRadiusExchanges {
    int Moves = 0;       // cells given another photo
    int Swaps = 0;       // pairs of cells that traded photos
    int BoundsBroken = 0; // moves that left a photo outside its use bounds: nothing else kept the radius
    int Emptied = 0;     // cells no photo could take within the radius
};

// Changes the photos of cells until no photo is shown by two neighbours,
// starting from photoOfCell (-1: an empty cell) with costOfCell its pairs'
// costs: each cell that shares its photo with a neighbour, the cheapest
// change first, takes the cheapest photo the radius and the use bounds
// allow or trades photos with a cell elsewhere; then cells near a change
// take a cheaper photo where one has become allowed. Calls progress(0..100)
// as it goes; progress may throw to stop.
TRadiusExchanges KeepRepeatRadius(const TPairCosts& costs, const TUseBounds& uses, const TCellNeighbourhoods& near,
                                  std::vector<int>& photoOfCell, std::vector<std::int64_t>& costOfCell,
                                  const std::function<void(int)>& progress);

} // namespace qx
