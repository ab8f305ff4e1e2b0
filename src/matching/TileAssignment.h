#pragma once

#include "common/RenderReporter.h"
#include "matching/Candidates.h"
#include "project/CellRef.h"
#include "session/Session.h"

#include <cstdint>
#include <optional>
#include <vector>

// Gives the cells of the current project's layers their photos. Cells take
// part when their layer is in use (enabled, not excluded) and has cells;
// they are numbered globally in layer order, then in cell order. Random
// numbers come only from the session's generator, in a fixed order, so a
// seed reproduces an assignment. Not thread-safe: one caller at a time.
namespace qx {

class TEvaluationsAhead;
class TPhotoTable;
class TPlacedCellGrid;
class TWorkerPool;

// Cell counts over the in-use layers firstLayer..lastLayer (1..7): all
// cells, those with HasPhoto set, and those of Priority `priority` without
// a photo.
int TotalCells(const TqxProject07& project, int firstLayer, int lastLayer);
int AssignedCells(const TqxProject07& project, int firstLayer, int lastLayer);
int FreeCellsOfPriority(const TqxProject07& project, int firstLayer, int lastLayer, int priority);

// The cell of global number g, 0 <= g < TotalCells(project, 1, 7); any other
// number throws std::out_of_range.
TCellRef CellOfNumber(const TqxProject07& project, int g);
// CellOfNumber of every global number, in order.
std::vector<TCellRef> CellsInOrder(const TqxProject07& project);

// The photos both passes walk: TileInfoCount, or with RotateTiles the
// photos that have turned features as well as a plain record.
int MatchablePhotoCount(const Session& session);

// Whether photo p may be used once more under the repeat limit.
bool RepeatAllowed(const Session& session, int p);
// Whether the rules let a cell use photo p: MarkRadius left it available
// and the repeat limit allows it.
bool PhotoUsable(const Session& session, const std::vector<std::uint8_t>& available, int p);

// One flag per photo of the index (TileInfoCount): cleared for the photos
// the index could not read and for those shown by cells whose centre lies
// within RepeatRadius squared cell diagonals of this cell's centre, set for
// all others.
void MarkRadius(const Session& session, const TMosaicCell& cell, std::vector<std::uint8_t>& photoAvailable);
// The same over the cells that show a photo, by position.
void MarkRadius(const TPlacedCellGrid& placed, const Session& session, const TMosaicCell& cell,
                std::vector<std::uint8_t>& photoAvailable);

// What a run of searches over one layout shares to make each search cheap:
// the cells that show a photo, by position (it must hold exactly those),
// threads to compare the photos on, comparisons made ahead, and the photos
// grouped so a search compares only those that may make the list (made
// under the project's settings as they are). Any may be absent; results
// are the same with and without them.
struct TSearchAids {
    TPlacedCellGrid* Placed = nullptr;
    TWorkerPool* Workers = nullptr;
    TEvaluationsAhead* Ahead = nullptr;
    const TPhotoTable* Photos = nullptr;
};

// The best photos for layer k's cell i under the repeat rules and the
// difference limits, best first. Draws one random start. Writes the cell's
// AvailablePhotoCount and QualifiedCandidateCount. No photo passing the
// rules gives Count 0; otherwise Count is at least 1.
TCandidateList FindCandidates(Session& session, int layer, int index, const TSearchAids& aids = {});

struct TCandidatePick {
    int PhotoIndex = -1;     // -1 when the search found nothing
    int RotationStep = 0;    // the angle in 15-degree steps
    int CandidateCount = -1; // the search's Count, -1 when it found nothing
};

// One of the best min(Count, RandomLevel) candidates of the cell, each
// equally likely.
TCandidatePick PickCandidate(Session& session, int layer, int index, const TSearchAids& aids = {});

// Writes the pick into the cell as a render does: its turn, candidate
// count, colour corrections, difference and mirrors, and counts the photo
// as used. The pick names a photo of the index.
void StorePlacement(Session& session, TMosaicCell& cell, const TCandidatePick& pick, int layer);

// Chooses and stores a photo for layer k's cell i as a render does, and
// counts the photo as used. Without a candidate the cell is left empty
// (PhotoIndex -1, HasPhoto clear). Returns the number of candidates, -1 for
// none. A cell given a photo is added to the aids' placed cells.
int AssignCell(Session& session, int layer, int index, const TSearchAids& aids = {});

// The free cell that photo a (a photo of the index) matches best, the first
// met from a random start among equals; none when every cell has a photo.
// With workers the cells are compared on every core, with the same result.
std::optional<TCellRef> FindBestFreeCell(Session& session, int photo, TWorkerPool* workers = nullptr);

// Puts photo a into its best free cell and counts it as used; nothing when
// no cell is free or the index could not read the photo.
void PlacePhoto(Session& session, int photo, TWorkerPool* workers = nullptr);

// The first pass: with LimitRepeat, every photo is placed MinRepeat times
// (fewer rounds when the cells would not hold them).
void CycleLibPass(Session& session, RenderReporter& reporter);

// The second pass: every empty cell, priority class by class in random
// order, gets one of its best candidates.
void CycleTilePass(Session& session, RenderReporter& reporter);

// All cells of the in-use layers placed together: the least total
// difference within each photo's use bounds (the repeat limits, lowered
// as the first pass lowers them), then exchanges that keep the repeat
// radius, with the costs in the log. Throws QuiltixError for a project
// that turns its photos.
void BestOverallPass(Session& session, RenderReporter& reporter);

// Both passes over freshly laid-out cells, or the best overall placement
// when the project asks for it, with their log lines. The use counts are
// first recounted from the cells as they are.
void AssignTiles(Session& session, RenderReporter& reporter);

// Sets every photo's UsedCount to the number of cells of the in-use layers
// that show it, so counts describe the cells as they are and never carry
// over from an earlier render.
void RecountUsedPhotos(Session& session);

} // namespace qx
