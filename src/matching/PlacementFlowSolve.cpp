#include "matching/PlacementFlowSolve.h"

#include "common/QuiltixError.h"
#include "matching/MinCostFlow.h"

#include <algorithm>
#include <limits>

namespace qx {

namespace {

// Far above any real pair's cost, far below what would overflow a flow's
// total over the largest mosaics.
constexpr long long kHubCost = 1LL << 40;
// Arcs into a cell carry at most its one unit anyway. Left unbounded, the
// arc that brings it is never at its bound, so it stays in the solution's
// tree and the cell's potential is its photo's plus the pair's cost: the
// potentials then price the pairs left out as tightly as they can.
constexpr int kUnbounded = std::numeric_limits<int>::max();

// The flow network: a source that supplies one unit per cell, an arc to
// each photo bounded by its uses, the graph's pairs, and the hub (and,
// when the photos cannot fill every cell, the empty node) between photos
// and cells.
struct TNetwork {
    TFlowNetwork Flow;
    int Source = 0;
    int Hub = 0;
    int FirstPhoto = 0;
    int FirstCell = 0;
    std::vector<int> SourceOf; // source to photo, per photo
    std::vector<int> HubOf;    // photo to hub, per photo
    std::vector<int> EmptyOf;  // empty node to cell, per cell, when there is one
    // Per cell the arc of its first pair; its pairs' arcs follow in the
    // order of the graph's pairs.
    std::vector<int> FirstPairArc;
};

void AddNodes(TNetwork& net, int photos, int cells)
{
    net.Source = net.Flow.AddNode(cells);
    net.Hub = net.Flow.AddNode(0);
    net.FirstPhoto = net.Hub + 1;
    for (int p = 0; p < photos; ++p)
        net.Flow.AddNode(0);
    net.FirstCell = net.FirstPhoto + photos;
    for (int c = 0; c < cells; ++c)
        net.Flow.AddNode(-1);
}

void AddArcs(TNetwork& net, const TPairGraph& graph, const TUseBounds& uses)
{
    const int cells = graph.CellCount();
    for (int p = 0; p < uses.PhotoCount(); ++p) {
        const auto at = static_cast<std::size_t>(p);
        net.SourceOf.push_back(net.Flow.AddArc(net.Source, net.FirstPhoto + p, uses.Least[at], uses.Most[at], 0));
        net.HubOf.push_back(net.Flow.AddArc(net.FirstPhoto + p, net.Hub, 0, uses.Most[at], kHubCost));
    }
    for (int c = 0; c < cells; ++c) {
        net.Flow.AddArc(net.Hub, net.FirstCell + c, 0, kUnbounded, 0);
        net.FirstPairArc.push_back(static_cast<int>(net.Flow.From.size()));
        for (const TPricedPhoto& pair : graph.PairsOf(c))
            net.Flow.AddArc(net.FirstPhoto + pair.Photo, net.FirstCell + c, 0, kUnbounded, pair.Cost);
    }
    const std::int64_t unfilled = cells - std::min<std::int64_t>(uses.MostTotal(), cells);
    if (unfilled > 0) {
        const int empty = net.Flow.AddNode(0);
        net.Flow.AddArc(net.Source, empty, 0, static_cast<int>(unfilled), 0);
        for (int c = 0; c < cells; ++c)
            net.EmptyOf.push_back(net.Flow.AddArc(empty, net.FirstCell + c, 0, kUnbounded, 0));
    }
}

int FlowOf(const TFlowResult& solved, int arc)
{
    return solved.Flow[static_cast<std::size_t>(arc)];
}

// Cells reached through the hub take, in cell order, the photos that sent
// flow to it, in photo order.
int AssignHubCells(const TNetwork& net, const TFlowResult& solved, std::vector<int>& photoOfCell)
{
    std::vector<int> fromHub;
    for (std::size_t c = 0; c < photoOfCell.size(); ++c)
        if (photoOfCell[c] < 0 && (net.EmptyOf.empty() || FlowOf(solved, net.EmptyOf[c]) == 0))
            fromHub.push_back(static_cast<int>(c));
    auto next = fromHub.begin();
    for (std::size_t p = 0; p < net.HubOf.size(); ++p)
        for (int f = FlowOf(solved, net.HubOf[p]); f > 0 && next != fromHub.end(); --f)
            photoOfCell[static_cast<std::size_t>(*next++)] = static_cast<int>(p);
    return static_cast<int>(fromHub.size());
}

// A photo the flow leaves unused may have any potential up to the
// source's: the solver's tree gives it one of them, often far lower, and
// then every pair of it looks as if it paid. The highest is the one that
// proves the most pairs left out do not pay, and the one a larger mosaic
// seeded from this one should price the photo at: unwanted, but free.
void RaiseUnusedPhotos(const TNetwork& net, const TFlowResult& solved, std::vector<std::int64_t>& photo)
{
    const long long source = solved.Potential[static_cast<std::size_t>(net.Source)];
    for (std::size_t p = 0; p < photo.size(); ++p)
        if (FlowOf(solved, net.SourceOf[p]) == 0)
            photo[p] = std::max<std::int64_t>(photo[p], source);
}

} // namespace

TFlowSolution SolvePlacementFlow(const TPairGraph& graph, const TUseBounds& uses)
{
    TNetwork net;
    AddNodes(net, uses.PhotoCount(), graph.CellCount());
    AddArcs(net, graph, uses);
    const TFlowResult solved = SolveMinCostFlow(net.Flow);
    if (!solved.Feasible)
        throw QuiltixError("The placement of the photos found no solution: the repeat limits cannot be met.");

    TFlowSolution solution;
    solution.PhotoOfCell.assign(static_cast<std::size_t>(graph.CellCount()), -1);
    for (int c = 0; c < graph.CellCount(); ++c) {
        const auto& pairs = graph.PairsOf(c);
        const int first = net.FirstPairArc[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (FlowOf(solved, first + static_cast<int>(i)) > 0)
                solution.PhotoOfCell[static_cast<std::size_t>(c)] = pairs[i].Photo;
    }
    solution.HubCells = AssignHubCells(net, solved, solution.PhotoOfCell);
    const auto potentials = solved.Potential.begin();
    solution.Potentials.Photo.assign(potentials + net.FirstPhoto, potentials + net.FirstCell);
    RaiseUnusedPhotos(net, solved, solution.Potentials.Photo);
    solution.Potentials.Cell.assign(potentials + net.FirstCell, potentials + net.FirstCell + graph.CellCount());
    return solution;
}

} // namespace qx
