#pragma once

#include "matching/PairGraph.h"
#include "matching/UseBounds.h"

#include <cstdint>
#include <vector>

namespace qx {

// A minimum-cost flow over the graph's pairs: every cell takes one photo,
// every photo is used within its bounds. Cells the photos' most uses
// cannot all fill are left empty, the dearest first. A cell may also be
// reached through a hub pair that costs more than any real one, so the
// flow exists even when the graph's pairs alone cannot meet the least
// uses; a cell the solution reaches that way takes a photo that sent flow
// to the hub, at that pair's real cost.
struct TFlowSolution {
    std::vector<int> PhotoOfCell; // -1 for a cell left empty
    TFlowPotentials Potentials;
    int HubCells = 0; // cells reached through the hub
};

TFlowSolution SolvePlacementFlow(const TPairGraph& graph, const TUseBounds& uses);

} // namespace qx
