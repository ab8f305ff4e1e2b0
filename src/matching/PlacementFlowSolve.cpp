#include "matching/PlacementFlowSolve.h"

#include "common/QuiltixError.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <limits>

namespace qx {

namespace {

using TGraph = lemon::SmartDigraph;
using TSimplex = lemon::NetworkSimplex<TGraph, int, long long>;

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
    TGraph Graph;
    TGraph::Node Source;
    TGraph::Node Hub;
    std::vector<TGraph::Node> Photos;
    std::vector<TGraph::Node> Cells;
    std::vector<TGraph::Arc> HubOf;   // photo to hub, per photo
    std::vector<TGraph::Arc> EmptyOf; // empty node to cell, per cell, when there is one
    TGraph::ArcMap<int> Lower{Graph};
    TGraph::ArcMap<int> Upper{Graph};
    TGraph::ArcMap<long long> Cost{Graph};
    TGraph::NodeMap<int> Supply{Graph};
    // Per cell its pairs' arcs, in the order of the graph's pairs.
    std::vector<std::vector<TGraph::Arc>> PairArcs;
};

TGraph::Arc AddArc(TNetwork& net, TGraph::Node from, TGraph::Node to, int lower, int upper, long long cost)
{
    const TGraph::Arc a = net.Graph.addArc(from, to);
    net.Lower[a] = lower;
    net.Upper[a] = upper;
    net.Cost[a] = cost;
    return a;
}

void AddNodes(TNetwork& net, int photos, int cells)
{
    net.Source = net.Graph.addNode();
    net.Hub = net.Graph.addNode();
    for (int p = 0; p < photos; ++p)
        net.Photos.push_back(net.Graph.addNode());
    for (int c = 0; c < cells; ++c)
        net.Cells.push_back(net.Graph.addNode());
    for (TGraph::NodeIt n(net.Graph); n != lemon::INVALID; ++n)
        net.Supply[n] = 0;
    net.Supply[net.Source] = cells;
    for (const TGraph::Node c : net.Cells)
        net.Supply[c] = -1;
}

void AddArcs(TNetwork& net, const TPairGraph& graph, const TUseBounds& uses)
{
    const int cells = graph.CellCount();
    for (int p = 0; p < uses.PhotoCount(); ++p) {
        const auto at = static_cast<std::size_t>(p);
        AddArc(net, net.Source, net.Photos[at], uses.Least[at], uses.Most[at], 0);
        net.HubOf.push_back(AddArc(net, net.Photos[at], net.Hub, 0, uses.Most[at], kHubCost));
    }
    net.PairArcs.resize(static_cast<std::size_t>(cells));
    for (int c = 0; c < cells; ++c) {
        const TGraph::Node cell = net.Cells[static_cast<std::size_t>(c)];
        AddArc(net, net.Hub, cell, 0, kUnbounded, 0);
        for (const TPricedPhoto& pair : graph.PairsOf(c))
            net.PairArcs[static_cast<std::size_t>(c)].push_back(
                AddArc(net, net.Photos[static_cast<std::size_t>(pair.Photo)], cell, 0, kUnbounded, pair.Cost));
    }
    const std::int64_t unfilled = cells - std::min<std::int64_t>(uses.MostTotal(), cells);
    if (unfilled > 0) {
        const TGraph::Node empty = net.Graph.addNode();
        net.Supply[empty] = 0;
        AddArc(net, net.Source, empty, 0, static_cast<int>(unfilled), 0);
        for (const TGraph::Node cell : net.Cells)
            net.EmptyOf.push_back(AddArc(net, empty, cell, 0, kUnbounded, 0));
    }
}

// Cells reached through the hub take, in cell order, the photos that sent
// flow to it, in photo order.
int AssignHubCells(const TNetwork& net, const TSimplex& simplex, std::vector<int>& photoOfCell)
{
    std::vector<int> fromHub;
    for (std::size_t c = 0; c < photoOfCell.size(); ++c)
        if (photoOfCell[c] < 0 && (net.EmptyOf.empty() || simplex.flow(net.EmptyOf[c]) == 0))
            fromHub.push_back(static_cast<int>(c));
    auto next = fromHub.begin();
    for (std::size_t p = 0; p < net.HubOf.size(); ++p)
        for (int f = simplex.flow(net.HubOf[p]); f > 0 && next != fromHub.end(); --f)
            photoOfCell[static_cast<std::size_t>(*next++)] = static_cast<int>(p);
    return static_cast<int>(fromHub.size());
}

} // namespace

TFlowSolution SolvePlacementFlow(const TPairGraph& graph, const TUseBounds& uses)
{
    TNetwork net;
    AddNodes(net, uses.PhotoCount(), graph.CellCount());
    AddArcs(net, graph, uses);
    TSimplex simplex(net.Graph);
    simplex.lowerMap(net.Lower).upperMap(net.Upper).costMap(net.Cost).supplyMap(net.Supply);
    if (simplex.run() != TSimplex::OPTIMAL)
        throw QuiltixError("The placement of the photos found no solution: the repeat limits cannot be met.");

    TFlowSolution solution;
    solution.PhotoOfCell.assign(static_cast<std::size_t>(graph.CellCount()), -1);
    for (int c = 0; c < graph.CellCount(); ++c) {
        const auto& pairs = graph.PairsOf(c);
        const auto& arcs = net.PairArcs[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < arcs.size(); ++i)
            if (simplex.flow(arcs[i]) > 0)
                solution.PhotoOfCell[static_cast<std::size_t>(c)] = pairs[i].Photo;
    }
    solution.HubCells = AssignHubCells(net, simplex, solution.PhotoOfCell);
    for (const TGraph::Node p : net.Photos)
        solution.Potentials.Photo.push_back(simplex.potential(p));
    for (const TGraph::Node c : net.Cells)
        solution.Potentials.Cell.push_back(simplex.potential(c));
    return solution;
}

} // namespace qx
