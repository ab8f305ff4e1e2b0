#pragma once

#include "matching/PhotoEvaluation.h"
#include "matching/TileAssignment.h"

#include <vector>

namespace qx {

class TFreeCellPicker;
class TWorkerPool;

// A cell's evaluations, and its best photos by difference, best first:
// every photo not among them differs at least as much as the last.
struct TAheadRow {
    TEvaluationRow Row;
    std::vector<int> Best;
};

// The second pass takes its cells one by one in random order, and each cell
// compares every photo. Handing each cell's comparisons to the cores
// separately costs more in waking threads than the comparisons take, so
// this guesses the next cells (replaying the random draws a placement
// makes) and evaluates all their photos in one go on every core. A row
// depends only on its cell, so a row is right whichever cell the pass
// really takes next; a wrong guess costs only the work, and makes the next
// guess shorter.
class TEvaluationsAhead {
public:
    TEvaluationsAhead(const Session& session, TWorkerPool* workers);

    // Guesses and evaluates the cells the pass takes next from freeCells
    // when the last guess is used up or went wrong. freeCells is left as it
    // was.
    void Prepare(const Session& session, TFreeCellPicker& freeCells);
    // The row of the cell the pass takes now, or null when it was not
    // guessed; either way the pass moves on to the next guess.
    const TAheadRow* Take(TCellRef cell);
    // Forgets every guess, for a new priority class.
    void Clear();

private:
    void Evaluate(const Session& session);
    void RankBest(TAheadRow& row) const;

    TWorkerPool* workers_;
    int photos_;
    int maxCells_;
    int cells_ = 1; // cells to guess next time
    std::vector<TCellRef> guessed_;
    std::vector<TAheadRow> rows_;
    std::size_t next_ = 0;
    bool missed_ = false;
};

} // namespace qx
