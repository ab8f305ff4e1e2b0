#include "common/WorkerPool.h"
#include "matching/EvaluationsAhead.h"
#include "matching/FreeCellPicker.h"
#include "matching/PhotoTable.h"
#include "matching/PlacedCellGrid.h"
#include "matching/PlacementDraws.h"
#include "matching/TileAssignment.h"

#include "MatchingFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TMissCase {
    const char* Name;
    int RandomLevel;
    int ColourLimit; // strict limits leave lists of one photo, which draw no pick
    int RepeatRadius;
    bool Table;
};

// One layer of 40 x 30 cells and 300 photos, all of random features.
std::unique_ptr<qx::Session> MissSession(const TMissCase& c)
{
    auto session = NeutralSession(3);
    std::mt19937 rng(4);
    AddGrid(*session, 1, 40, 30, 20, [&](int) { return RandomFeature(rng, 255); });
    std::vector<qx::TTileFeature> photos;
    for (int p = 0; p < 300; ++p)
        photos.push_back(RandomFeature(rng, 255));
    LoadPhotos(*session, photos);
    qx::TqxProject07& project = session->CurrentProject;
    project.RandomLevel = c.RandomLevel;
    project.MaxColorDiffAvg = c.ColourLimit;
    project.MaxColorDiffSingle = c.ColourLimit;
    project.RepeatRadius = c.RepeatRadius;
    project.AllowHorzFlip = true;
    return session;
}

// The second pass as it runs, returning how often the look-ahead's guess
// of the next cells went wrong.
int SecondPassMisses(qx::Session& session, bool table)
{
    const std::vector<qx::TCellRef> cells = qx::CellsInOrder(session.CurrentProject);
    qx::TPlacedCellGrid placed(session);
    qx::TWorkerPool workers;
    const std::optional<qx::TPhotoTable> photos = table ? qx::PhotoTableFor(session) : std::nullopt;
    qx::TEvaluationsAhead ahead(session, &workers, photos ? &*photos : nullptr);
    const qx::TSearchAids aids{&placed, &workers, &ahead, photos ? &*photos : nullptr};
    qx::TFreeCellPicker freeCells(session.CurrentProject, cells, 1);
    const int attempts = freeCells.Count();
    for (int n = 0; n < attempts; ++n) {
        ahead.Prepare(session, freeCells, placed);
        const int at = freeCells.Nth(qx::DrawFreeCell(session.Random, freeCells.Count()));
        qx::AssignCell(session, freeCells.Cell(at).Layer, freeCells.Cell(at).Index, aids);
        freeCells.Refresh(session.CurrentProject, at);
    }
    return ahead.Misses();
}

class LookAheadMisses : public ::testing::TestWithParam<TMissCase> {};

// The look-ahead replays the pass's random draws and its rule for the
// candidate lists; where the two agree a guess goes wrong only when a row
// could not tell whether a pick is drawn. A drift between them makes
// nearly every guess go wrong.
TEST_P(LookAheadMisses, StayRare)
{
    const TMissCase& c = GetParam();
    auto session = MissSession(c);
    const int cells = qx::TotalCells(session->CurrentProject, 1, 7);
    const int misses = SecondPassMisses(*session, c.Table);
    EXPECT_LT(misses * 20, cells) << misses << " misses over " << cells << " cells";
}

const TMissCase kMissCases[] = {
    {"best taken", 1, 255, 1, false},
    {"picks", 5, 255, 1, false},
    {"picks through the photo table", 5, 255, 1, true},
    {"colour limits", 5, 90, 1, true},
    {"wide radius", 5, 255, 4, true},
};

INSTANTIATE_TEST_SUITE_P(Passes, LookAheadMisses, ::testing::ValuesIn(kMissCases), CaseTestName<TMissCase>);

} // namespace
