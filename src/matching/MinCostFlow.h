#pragma once

#include <vector>

namespace qx {

// A minimum-cost flow problem in plain numbers: nodes with their supplies
// (negative for a demand) and arcs with bounds and costs, numbered in the
// order they are added. The solver library's types stay in its one file.
struct TFlowNetwork {
    std::vector<int> Supply;
    std::vector<int> From;
    std::vector<int> To;
    std::vector<int> Lower;
    std::vector<int> Upper;
    std::vector<long long> Cost;

    int AddNode(int supply)
    {
        Supply.push_back(supply);
        return static_cast<int>(Supply.size()) - 1;
    }
    int AddArc(int from, int to, int lower, int upper, long long cost)
    {
        From.push_back(from);
        To.push_back(to);
        Lower.push_back(lower);
        Upper.push_back(upper);
        Cost.push_back(cost);
        return static_cast<int>(From.size()) - 1;
    }
};

// An optimal flow per arc and the potentials per node that prove it: an
// arc's reduced cost, Cost + Potential[From] - Potential[To], is at least 0
// where the flow is below the upper bound and at most 0 where it is above
// the lower one.
struct TFlowResult {
    bool Feasible = false;
    std::vector<int> Flow;
    std::vector<long long> Potential;
};

TFlowResult SolveMinCostFlow(const TFlowNetwork& network);

} // namespace qx
