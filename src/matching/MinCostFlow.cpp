/*
 * Copies a TFlowNetwork into a LEMON SmartDigraph, solves it by network simplex, and copies the
 * flows and node potentials back out by the network's own numbering.
 */
#include "matching/MinCostFlow.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

namespace qx {

namespace {

using TGraph = lemon::SmartDigraph;
using TSimplex = lemon::NetworkSimplex<TGraph, int, long long>;

} // namespace

TFlowResult SolveMinCostFlow(const TFlowNetwork& network)
{
    TGraph graph;
    graph.reserveNode(static_cast<int>(network.Supply.size()));
    graph.reserveArc(static_cast<int>(network.From.size()));
    // SmartDigraph numbers nodes and arcs from 0 in the order they are added, so the ids used
    // below equal the network's indices.
    for (std::size_t n = 0; n < network.Supply.size(); ++n)
        graph.addNode();
    for (std::size_t a = 0; a < network.From.size(); ++a)
        graph.addArc(graph.nodeFromId(network.From[a]), graph.nodeFromId(network.To[a]));
    TGraph::ArcMap<int> lower(graph), upper(graph);
    TGraph::ArcMap<long long> cost(graph);
    TGraph::NodeMap<int> supply(graph);
    for (std::size_t a = 0; a < network.From.size(); ++a) {
        const TGraph::Arc arc = graph.arcFromId(static_cast<int>(a));
        lower[arc] = network.Lower[a];
        upper[arc] = network.Upper[a];
        cost[arc] = network.Cost[a];
    }
    for (std::size_t n = 0; n < network.Supply.size(); ++n)
        supply[graph.nodeFromId(static_cast<int>(n))] = network.Supply[n];

    TSimplex simplex(graph);
    // Flows and bounds are int and costs and potentials long long, as the TSimplex type arguments
    // fix.
    simplex.lowerMap(lower).upperMap(upper).costMap(cost).supplyMap(supply);
    TFlowResult result;
    // Any outcome but OPTIMAL, that is infeasible supplies or unbounded cost, counts as not
    // feasible and leaves Flow and Potential empty.
    result.Feasible = simplex.run() == TSimplex::OPTIMAL;
    if (!result.Feasible)
        return result;
    for (std::size_t a = 0; a < network.From.size(); ++a)
        result.Flow.push_back(simplex.flow(graph.arcFromId(static_cast<int>(a))));
    for (std::size_t n = 0; n < network.Supply.size(); ++n)
        result.Potential.push_back(simplex.potential(graph.nodeFromId(static_cast<int>(n))));
    return result;
}

} // namespace qx
