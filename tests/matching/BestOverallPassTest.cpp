/*
 * Tests the best-overall placement made by AssignTiles on a grid built by AddGrid, with 24 photos
 * that must each be used at least once and at most 30 times, and with repeats kept outside radius
 * 1. Checks cover full use within limits, use counts matching placements, stored differences equal
 * to those from MatchCurve and GridDifference, no repeats in neighbouring cells, a lower total
 * than scan order, repeatable results under a fixed seed, nothing placed after a stop, and refusal
 * of turned photos.
 */
#include "common/QuiltixError.h"
#include "common/StopCheckingReporter.h"
#include "matching/DifferenceMeasures.h"
#include "matching/TileAssignment.h"

#include "MatchingFixture.h"
#include "support/RecordingReporter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using qx::test::RecordingReporter;

// A sky of near greys with a few darker cells, and photos of which half
// suit the sky: when every photo must be used, scan order spends the
// first cells on the photos that suit none.
class BestOverallPass : public ::testing::Test {
protected:
    // Seed 5 fixes the random features. Every 17th cell gets a random feature with argument 120,
    // and the rest are greys from 200 to 204. Photos 0 to 11 are greys from 190 to 212 in steps of
    // 2, and photos 12 to 23 are random.
    BestOverallPass()
    {
        std::mt19937 rng(5);
        AddGrid(*session_, 1, 12, 9, 20, [&](int i) {
            return i % 17 == 0 ? RandomFeature(rng, 120) : GreyFeature(200 + static_cast<unsigned>(i % 5));
        });
        std::vector<qx::TTileFeature> photos;
        for (int p = 0; p < 24; ++p)
            photos.push_back(p < 12 ? GreyFeature(190 + static_cast<unsigned>(p) * 2) : RandomFeature(rng, 255));
        LoadPhotos(*session_, photos);
        qx::TqxProject07& project = session_->CurrentProject;
        project.Placement = qx::TPlacement::BestOverall;
        project.LimitRepeat = true;
        project.MinRepeat = 1;
        project.MaxRepeat = 30;
        project.RepeatRadius = 1;
    }

    // Counts the placed cells of layer 0 per photo index; cells without a photo are skipped.
    std::map<int, int> Uses() const
    {
        std::map<int, int> uses;
        for (const qx::TMosaicCell& cell : Cells())
            if (cell.HasPhoto)
                ++uses[cell.PhotoIndex];
        return uses;
    }
    const std::vector<qx::TMosaicCell>& Cells() const { return session_->CurrentProject.Layers[0].Cells; }

    std::unique_ptr<qx::Session> session_ = NeutralSession(11);
    RecordingReporter reporter_;
};

// With MinRepeat 1, all 24 indices must appear. Each photo's count must stay within 30 and equal
// its UsedCount in the index. Each cell's stored MatchDifference and DetailDifference must equal
// the values recomputed from layer weight 1.
TEST_F(BestOverallPass, UsesEveryPhotoWithinItsLimitsAndStoresWhatARenderStores)
{
    qx::AssignTiles(*session_, reporter_);
    const std::map<int, int> uses = Uses();
    ASSERT_EQ(uses.size(), 24u);
    for (const auto& [photo, count] : uses) {
        EXPECT_LE(count, 30) << "photo " << photo;
        EXPECT_EQ(session_->PhotoIndex.TileInfo(photo).UsedCount, count) << "photo " << photo;
    }
    const qx::TqxProject07& project = session_->CurrentProject;
    for (const qx::TMosaicCell& cell : Cells()) {
        ASSERT_TRUE(cell.HasPhoto);
        const qx::TTileFeature& photo = session_->PhotoIndex.TileInfo(cell.PhotoIndex).Feature;
        EXPECT_EQ(cell.MatchDifference, qx::MatchCurve(photo, cell.Feature, false, project.EnhanceTable,
                                                       session_->LayerWeights[1], false, false)
                                            .Difference);
        EXPECT_EQ(cell.DetailDifference, qx::GridDifference(photo, cell.Feature, false, false, false).Difference);
    }
    EXPECT_EQ(reporter_.Lines[2], "Best Overall Placement. (Flow) ");
    EXPECT_EQ(reporter_.Lines.back(), "Render Layers .............Done");
    EXPECT_EQ(reporter_.Progress.back(), 100);
}

TEST_F(BestOverallPass, KeepsRepeatsOutsideTheRadius)
{
    qx::AssignTiles(*session_, reporter_);
    for (std::size_t a = 0; a < Cells().size(); ++a)
        for (std::size_t b = a + 1; b < Cells().size(); ++b) {
            const auto& ra = Cells()[a].CellRect;
            const auto& rb = Cells()[b].CellRect;
            // Any two cells whose left edges and top edges are each within 20 of one another count
            // as neighbours and must hold different photos.
            const bool adjacent = std::abs(ra.Left - rb.Left) <= 20 && std::abs(ra.Top - rb.Top) <= 20;
            if (adjacent)
                EXPECT_NE(Cells()[a].PhotoIndex, Cells()[b].PhotoIndex) << "cells " << a << " and " << b;
        }
}

// The first pass of scan order stores no difference, so both placements
// are measured by the candidate search's difference of each cell's photo.
TEST_F(BestOverallPass, CostsLessThanScanOrderUnderTheSameLimits)
{
    // Sums, over all cells, the MatchCurve difference between each cell and its placed photo. The
    // same layer weights and enhance table are used for both placements.
    auto totalDifference = [&] {
        std::int64_t total = 0;
        for (const qx::TMosaicCell& cell : Cells())
            total += qx::MatchCurve(session_->PhotoIndex.TileInfo(cell.PhotoIndex).Feature, cell.Feature, false,
                                    session_->CurrentProject.EnhanceTable, session_->LayerWeights[1], false, false)
                         .Difference;
        return total;
    };
    qx::AssignTiles(*session_, reporter_);
    const std::int64_t best = totalDifference();
    session_->CurrentProject.Placement = qx::TPlacement::ScanOrder;
    // Clearing HasPhoto makes the second AssignTiles place every cell afresh under scan order.
    for (auto& cell : session_->CurrentProject.Layers[0].Cells)
        cell.HasPhoto = false;
    qx::AssignTiles(*session_, reporter_);
    EXPECT_LT(best, totalDifference());
}

TEST_F(BestOverallPass, AFixedSeedGivesTheSamePlacement)
{
    // RandomLevel 20 brings randomness into the placement. A second session built with the same
    // argument, a copied project with its cells cleared, and a copied index must place the same
    // photo in every cell.
    session_->CurrentProject.RandomLevel = 20;
    qx::AssignTiles(*session_, reporter_);
    std::vector<int> first;
    for (const qx::TMosaicCell& cell : Cells())
        first.push_back(cell.PhotoIndex);

    auto again = NeutralSession(11);
    again->CurrentProject = session_->CurrentProject;
    for (auto& cell : again->CurrentProject.Layers[0].Cells)
        cell.HasPhoto = false;
    again->PhotoIndex = session_->PhotoIndex;
    qx::AssignTiles(*again, reporter_);
    for (std::size_t c = 0; c < first.size(); ++c)
        EXPECT_EQ(again->CurrentProject.Layers[0].Cells[c].PhotoIndex, first[c]) << "cell " << c;
}

// Stops at its third progress report, as a watcher's Stop does.
class StoppingReporter final : public qx::RenderReporter {
public:
    void AddLogLine(const std::string&) override {}
    // The third call throws RenderStopped, so the pass is cut off after it has started reporting
    // progress.
    void SetProgress(int) override
    {
        if (++reports_ == 3)
            throw qx::RenderStopped{};
    }
    void ShowJobLabel(const std::string&) override {}
    void HideJobLabel() override {}

private:
    int reports_ = 0;
};

TEST_F(BestOverallPass, AStopLeavesNoCellPlaced)
{
    // The stop must leave every cell without a photo, so no placement may be written before the
    // pass completes.
    StoppingReporter stopping;
    EXPECT_THROW(qx::AssignTiles(*session_, stopping), qx::RenderStopped);
    for (const qx::TMosaicCell& cell : Cells())
        EXPECT_FALSE(cell.HasPhoto);
}

// With RotateTiles set, BestOverallPass, called directly, must throw a QuiltixError.
TEST_F(BestOverallPass, TurnedPhotosAreRefusedInWords)
{
    session_->CurrentProject.RotateTiles = true;
    EXPECT_THROW(qx::BestOverallPass(*session_, reporter_), qx::QuiltixError);
}

} // namespace
