#pragma once

#include "matching/PhotoEvaluation.h"
#include "matching/TileAssignment.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qx {

class TFreeCellPicker;
class TPhotoTable;
class TPlacedCellGrid;
class TWorkerPool;

// The second pass takes its cells one by one in random order, and each cell
// compares every photo. Handing each cell's comparisons to the cores
// separately costs more in waking threads than the comparisons take, so
// this guesses the next cells (replaying the random draws a placement
// makes) and has the workers evaluate all their photos, cell by cell in
// the guessed order, keeping each cell's best photos, while the pass
// places the cells before them; the pass waits only for the row of the
// cell it takes, and makes rows itself meanwhile. A row depends only on its
// cell, so it is right whenever the cell's turn comes; a wrong guess only
// brings the rows in early, and the next guess starts from where the pass
// really is.
class TEvaluationsAhead {
public:
    // With photos, rows are searched in their table, which must outlive this;
    // without, every photo is compared, laid out here for it, or with
    // RotateTiles read from the session's photo index, which must then
    // outlive this.
    TEvaluationsAhead(const Session& session, TWorkerPool* workers, const TPhotoTable* photos = nullptr);
    ~TEvaluationsAhead();
    TEvaluationsAhead(const TEvaluationsAhead&) = delete;
    TEvaluationsAhead& operator=(const TEvaluationsAhead&) = delete;

    // Guesses the cells the pass takes next from freeCells, when the last
    // guess is used up or went wrong, and starts evaluating those without a
    // row.
    // freeCells is left as it was; placed holds the cells showing a photo.
    void Prepare(const Session& session, TFreeCellPicker& freeCells, const TPlacedCellGrid& placed);
    // The row of the cell the pass takes now, or null when there is none;
    // valid until the next call.
    const TRanking* Take(TCellRef cell);
    // Forgets the guess, for a new priority class.
    void Clear();
    // How often the pass has gone off a guess before using it up.
    int Misses() const { return misses_; }

private:
    // What the rows are made from, copied from the session when this is
    // made, so the workers never read the session the pass changes. The
    // photos come from the table, prepared_ or the index's turned
    // features, none of which a placement changes.
    struct TComparing {
        bool Mono = false;
        bool HorzFlip = false;
        bool VertFlip = false;
        TLayerWeights Weights{};
        TCurveTable Enhance{};
        std::array<bool, TTileInfoRotated::kSteps> RotationSteps{};
        // With RotateTiles, the photos' turned features; null otherwise.
        const TileIndex* Turned = nullptr;
    };
    // A row to make: the cell and its feature, copied on the pass's thread.
    struct TRowCell {
        TCellRef Cell;
        TTileFeature Feature;
    };

    static std::int64_t Key(TCellRef cell) { return (static_cast<std::int64_t>(cell.Layer) << 32) + cell.Index; }
    // The next cells from the pass's state, using what the rows tell of
    // the picks; returns those without a row.
    std::vector<TCellRef> Guess(const Session& session, TFreeCellPicker& freeCells, const TPlacedCellGrid& placed);
    // Whether the cell's list would now hold more than one photo, as far as
    // its row tells, with the photos the rules now allow it.
    bool SeveralCandidates(const Session& session, const TPlacedCellGrid& placed, TCellRef cell, const TRanking& row);
    TRanking RankBest(const TEvaluationRow& row) const;
    TRanking EvaluateCell(const TRowCell& cell) const;
    // The cells' rows, one by one on the workers from now on, or at once
    // without workers.
    void StartRows(const Session& session, const std::vector<TCellRef>& cells);
    // Rows of cells guessed wrongly wait for their turn, within bounds.
    void KeepRowsBounded(std::size_t adding);
    // The row of the cell's turn among those under way, or null.
    const TRanking* TakeUnderWay(TCellRef cell);
    // Stops the rows under way and keeps those made.
    void StopRows();

    TWorkerPool* workers_;
    const TComparing comparing_;
    int photos_;
    // Best photos ranked per cell.
    int ranked_;
    const TPhotoTable* table_;
    // Without a table or RotateTiles, the photos laid out for comparing.
    std::vector<TPreparedPhoto> prepared_;
    std::unordered_map<std::int64_t, TRanking> rows_;
    TRanking taken_;
    std::vector<TCellRef> guessed_;
    // The generator's draws before each guessed cell's.
    std::vector<std::uint64_t> drawsBefore_;
    // The rows being made: which cells, and how far each row has come.
    enum class TRowState : std::uint8_t { Pending, Made, Taken, Failed };
    std::vector<TRowCell> underWay_;
    std::vector<TRanking> underWayRows_;
    std::unique_ptr<std::atomic<TRowState>[]> rowStates_;
    bool rowsUnderWay_ = false;
    // What SeveralCandidates found in this Prepare, and its scratch flags.
    std::unordered_map<std::int64_t, bool> several_;
    std::vector<std::uint8_t> available_;
    std::size_t next_ = 0;
    bool missed_ = false;
    int misses_ = 0;
};

} // namespace qx
