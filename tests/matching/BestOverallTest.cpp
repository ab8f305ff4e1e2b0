#include "MatchingFixture.h"

#include "common/WorkerPool.h"
#include "matching/BestOverallPlacement.h"
#include "matching/PairGraph.h"
#include "matching/PlacementFlowSolve.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace qx;

namespace {

struct TPlacementCase {
    std::string Name;
    int Columns = 6;
    int Rows = 5;
    int Photos = 8;
    int Least = 0;
    int Most = 1000;
    int RandomLevel = 1;
    // Channel range of the photos' blocks; a narrow one makes photos alike,
    // so many compete for the same cells.
    unsigned PhotoRange = 255;
    bool TightLimits = false; // colour and shape limits most pairs break
    bool Mirrors = false;
    float Weight = 1.0f;
    int Unreadable = -1; // a photo with no use allowed
};

// Photos, cells and their costs for one case, the narrow inputs a
// placement takes.
class TPlacementScene {
public:
    explicit TPlacementScene(const TPlacementCase& c, std::uint32_t seed = 7) : case_(c)
    {
        std::mt19937 rng(seed);
        weights_.fill(c.Weight);
        std::vector<TPreparedPhoto> prepared;
        std::vector<TBlockColor> averages;
        for (int p = 0; p < c.Photos; ++p) {
            const TTileFeature f = RandomFeature(rng, c.PhotoRange);
            prepared.push_back(PreparePhoto(f, false));
            averages.push_back(f.Words[1]);
        }
        enhance_.fill(128);
        table_.emplace(std::move(prepared), enhance_);
        for (int i = 0; i < c.Columns * c.Rows; ++i)
            features_.push_back(RandomFeature(rng, 255));
        std::vector<TPlacementCell> cells;
        for (int i = 0; i < c.Columns * c.Rows; ++i) {
            const int x = (i % c.Columns) * 10;
            const int y = (i / c.Columns) * 10;
            cells.push_back(TPlacementCell{&features_[static_cast<std::size_t>(i)], &weights_, TRect{x, y, x + 10, y + 10}});
            rects_.push_back(cells.back().Rect);
        }
        const TDifferenceLimits limits = c.TightLimits ? TDifferenceLimits{60, 80, 60} : TDifferenceLimits{255, 255, 255};
        costs_.emplace(*table_, std::move(averages), std::move(cells),
                       TPairRules{false, c.Mirrors, c.Mirrors, limits, c.RandomLevel, 42});
        std::vector<std::uint8_t> readable(static_cast<std::size_t>(c.Photos), 1);
        if (c.Unreadable >= 0)
            readable[static_cast<std::size_t>(c.Unreadable)] = 0;
        uses_ = UseBoundsFor(true, c.Least, c.Most, c.Columns * c.Rows, readable);
    }

    const TPairCosts& Costs() const { return *costs_; }
    const TUseBounds& Uses() const { return uses_; }
    std::span<const TRect> Rects() const { return rects_; }

    // The least cost over every pair at once: the flow solved with no pair
    // left out.
    std::int64_t DenseCost() const
    {
        TPairGraph all(Costs().CellCount());
        for (int c = 0; c < Costs().CellCount(); ++c) {
            std::vector<TPricedPhoto> pairs;
            for (int p = 0; p < Costs().PhotoCount(); ++p)
                if (uses_.Most[static_cast<std::size_t>(p)] > 0)
                    pairs.push_back(TPricedPhoto{p, Costs().Cost(c, p)});
            all.Add(c, pairs);
        }
        const TFlowSolution dense = SolvePlacementFlow(all, uses_);
        std::int64_t total = 0;
        for (int c = 0; c < Costs().CellCount(); ++c)
            if (const int p = dense.PhotoOfCell[static_cast<std::size_t>(c)]; p >= 0)
                total += Costs().Cost(c, p);
        return total;
    }

    TBestOverall Place(int radius, TWorkerPool* workers = nullptr, const TPlacementSizes& sizes = {}) const
    {
        const TCellNeighbourhoods near(rects_, radius);
        return PlaceBestOverall(Costs(), uses_, near, workers, [](int) {}, sizes);
    }

private:
    TPlacementCase case_;
    TWeightVector weights_{};
    TCurveTable enhance_{};
    std::optional<TPhotoTable> table_;
    std::vector<TTileFeature> features_;
    std::vector<TRect> rects_;
    std::optional<TPairCosts> costs_;
    TUseBounds uses_;
};

std::map<int, int> UsesOf(const std::vector<int>& photoOfCell)
{
    std::map<int, int> uses;
    for (const int p : photoOfCell)
        if (p >= 0)
            ++uses[p];
    return uses;
}

void ExpectWithinBounds(const std::vector<int>& photoOfCell, const TUseBounds& bounds)
{
    const std::map<int, int> uses = UsesOf(photoOfCell);
    for (int p = 0; p < bounds.PhotoCount(); ++p) {
        const int used = uses.contains(p) ? uses.at(p) : 0;
        EXPECT_GE(used, bounds.Least[static_cast<std::size_t>(p)]) << "photo " << p;
        EXPECT_LE(used, bounds.Most[static_cast<std::size_t>(p)]) << "photo " << p;
    }
}

// No photo is shown by two cells whose centres lie within the radius.
void ExpectRadiusKept(const std::vector<int>& photoOfCell, std::span<const TRect> rects, int radius)
{
    const TCellNeighbourhoods near(rects, radius);
    for (std::size_t c = 0; c < photoOfCell.size(); ++c)
        near.ForEachNear(static_cast<int>(c), [&](int d) {
            if (photoOfCell[c] >= 0) {
                EXPECT_NE(photoOfCell[c], photoOfCell[static_cast<std::size_t>(d)]) << "cells " << c << " and " << d;
            }
        });
}

class BestOverall : public ::testing::TestWithParam<TPlacementCase> {};

// Small cases start from every pair unless told otherwise: this makes them
// start from each cell's cheapest few and find the rest by pricing.
constexpr TPlacementSizes kFromFewPairs{TPlacementSizes{}.SampleFrom, 0};

// Radius 0 keeps apart only cells of one centre, which a grid has not, so
// the flow's placement is the final one.
TEST_P(BestOverall, EqualsTheFlowOverEveryPairAndMeetsTheBounds)
{
    const TPlacementScene scene(GetParam());
    for (const TPlacementSizes& sizes : {TPlacementSizes{}, kFromFewPairs}) {
        SCOPED_TRACE(sizes.AllPairsUpTo == 0 ? "from few pairs" : "from all pairs");
        const TBestOverall placed = scene.Place(0, nullptr, sizes);
        EXPECT_EQ(placed.FlowCost, scene.DenseCost());
        EXPECT_EQ(placed.FinalCost, placed.FlowCost);
        ExpectWithinBounds(placed.PhotoOfCell, scene.Uses());
        std::int64_t total = 0;
        for (std::size_t c = 0; c < placed.PhotoOfCell.size(); ++c)
            if (placed.PhotoOfCell[c] >= 0)
                total += scene.Costs().Cost(static_cast<int>(c), placed.PhotoOfCell[c]);
        EXPECT_EQ(total, placed.FinalCost);
    }
}

TEST_P(BestOverall, KeepsTheRadiusWithinTheBoundsAtNoLessThanTheFlowsCost)
{
    const TPlacementScene scene(GetParam());
    const TBestOverall placed = scene.Place(1);
    ExpectRadiusKept(placed.PhotoOfCell, scene.Rects(), 1);
    EXPECT_EQ(placed.Exchanges.BoundsBroken, 0);
    EXPECT_EQ(placed.Exchanges.Emptied, 0);
    ExpectWithinBounds(placed.PhotoOfCell, scene.Uses());
    EXPECT_GE(placed.FinalCost, placed.FlowCost);
}

TEST_P(BestOverall, GivesTheSamePlacementOnOneCoreAndOnAll)
{
    const TPlacementScene scene(GetParam());
    TWorkerPool workers;
    EXPECT_EQ(scene.Place(1, nullptr, kFromFewPairs).PhotoOfCell, scene.Place(1, &workers, kFromFewPairs).PhotoOfCell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestOverall,
    ::testing::Values(TPlacementCase{"Unbounded"}, TPlacementCase{"EveryPhotoOnce", 6, 5, 12, 1, 1000},
                      TPlacementCase{"EveryPhotoTwiceAtMostFour", 6, 5, 10, 2, 4},
                      TPlacementCase{"ExactlyThreeEach", 6, 5, 10, 3, 3},
                      TPlacementCase{"AlikePhotosMustAllBeUsed", 8, 6, 30, 1, 1000, 1, 12},
                      TPlacementCase{"MorePhotosThanCellsOfWhichEachTakesOne", 4, 3, 20, 1, 1000},
                      TPlacementCase{"RandomLevelRaisesCosts", 6, 5, 10, 1, 6, 30},
                      TPlacementCase{"LimitsMostPairsBreak", 6, 5, 10, 1, 6, 1, 255, true},
                      TPlacementCase{"MirrorsAndHalfWeights", 6, 5, 10, 1, 6, 1, 255, false, true, 0.5f},
                      TPlacementCase{"AnUnreadablePhotoIsNeverUsed", 6, 5, 10, 1, 1000, 1, 255, false, false, 1.0f, 3},
                      // Enough cells to be seeded from a sample's potentials.
                      TPlacementCase{"SeededFromASample", 80, 80, 40, 1, 300, 1, 64}),
    CaseTestName<TPlacementCase>);

TEST(BestOverallFlow, LeavesTheDearestCellsEmptyWhenThePhotosCannotFillThem)
{
    // 3 photos at most 5 times each fill 15 of the 20 cells.
    const TPlacementScene scene(TPlacementCase{"Short", 5, 4, 3, 0, 5});
    const TBestOverall placed = scene.Place(0);
    EXPECT_EQ(std::count(placed.PhotoOfCell.begin(), placed.PhotoOfCell.end(), -1), 5);
    EXPECT_EQ(placed.FlowCost, scene.DenseCost());
    ExpectWithinBounds(placed.PhotoOfCell, scene.Uses());
}

TEST(BestOverallFlow, FindsNothingToPayWhereEveryCellHasItsCheapestPhoto)
{
    // Without bounds each cell's cheapest photo is the optimum, and it is
    // among the pairs the graph starts from; the photos no cell takes must
    // not look as if they paid, or every round would add pairs for nothing.
    for (const int photos : {30, 120, 400})
        for (const unsigned range : {255u, 12u}) {
            const TPlacementScene scene(TPlacementCase{"Unwanted", 8, 6, photos, 0, 1000, 1, range});
            const TPairGraph graph = SeedPairGraph(scene.Costs(), scene.Uses(), {}, 0, nullptr, {});
            const TFlowSolution solution = SolvePlacementFlow(graph, scene.Uses());
            const auto paying =
                PricePairsLeftOut(scene.Costs(), scene.Uses(), graph, solution.Potentials, 1000, nullptr, {});
            for (std::size_t c = 0; c < paying.size(); ++c)
                EXPECT_TRUE(paying[c].empty()) << photos << " photos, range " << range << ", cell " << c;
        }
}

TEST(BestOverallFlow, StartsWithACellForEveryPhotoThatMustBeUsed)
{
    // Photos alike all suit the same few cells best. Each must still be
    // offered a cell of its own, or the first flow meets their least uses
    // through the hub, and its potentials then price every pair as paying.
    for (const unsigned range : {4u, 10u}) {
        const TPlacementScene scene(TPlacementCase{"Alike", 10, 8, 70, 1, 1000, 1, range});
        const TPairGraph graph = SeedPairGraph(scene.Costs(), scene.Uses(), {}, 0, nullptr, {});
        EXPECT_EQ(SolvePlacementFlow(graph, scene.Uses()).HubCells, 0) << "range " << range;
    }
}

TEST(BestOverallFlow, AddsEveryPairThatPaysUntilNoneIsLeft)
{
    // Thirty photos alike: the cells' cheapest photos leave most of them
    // out, so the least uses need pairs the seed did not hold.
    const TPlacementScene scene(TPlacementCase{"Alike", 10, 8, 60, 1, 1000, 1, 8});
    TPairGraph graph = SeedPairGraph(scene.Costs(), scene.Uses(), {}, 0, nullptr, {});
    for (int round = 0;; ++round) {
        ASSERT_LT(round, 50);
        const TFlowSolution solution = SolvePlacementFlow(graph, scene.Uses());
        const auto paying = PricePairsLeftOut(scene.Costs(), scene.Uses(), graph, solution.Potentials, 1000, nullptr, {});
        bool any = false;
        for (int c = 0; c < graph.CellCount(); ++c) {
            for (const TPricedPhoto& pair : paying[static_cast<std::size_t>(c)]) {
                any = true;
                EXPECT_FALSE(graph.Contains(c, pair.Photo));
                EXPECT_LT(pair.Cost + solution.Potentials.Photo[static_cast<std::size_t>(pair.Photo)],
                          solution.Potentials.Cell[static_cast<std::size_t>(c)]);
            }
            graph.Add(c, paying[static_cast<std::size_t>(c)]);
        }
        if (!any) {
            // Checked pair by pair, without the bounds: none pays.
            for (int c = 0; c < graph.CellCount(); ++c)
                for (int p = 0; p < scene.Costs().PhotoCount(); ++p)
                    EXPECT_GE(scene.Costs().Cost(c, p) + solution.Potentials.Photo[static_cast<std::size_t>(p)],
                              solution.Potentials.Cell[static_cast<std::size_t>(c)])
                        << "cell " << c << " photo " << p;
            break;
        }
    }
}

struct TUseBoundsCase {
    std::string Name;
    bool Limit;
    int Min;
    int Max;
    int Cells;
    int Photos;
    int ExpectedLeast;
    int ExpectedMost;
};

class UseBounds : public ::testing::TestWithParam<TUseBoundsCase> {};

TEST_P(UseBounds, FollowTheRepeatLimits)
{
    const TUseBoundsCase& c = GetParam();
    std::vector<std::uint8_t> readable(static_cast<std::size_t>(c.Photos), 1);
    readable.push_back(0);
    const TUseBounds bounds = UseBoundsFor(c.Limit, c.Min, c.Max, c.Cells, readable);
    EXPECT_EQ(bounds.Least.front(), c.ExpectedLeast);
    EXPECT_EQ(bounds.Most.front(), c.ExpectedMost);
    EXPECT_EQ(bounds.Least.back(), 0) << "an unreadable photo";
    EXPECT_EQ(bounds.Most.back(), 0) << "an unreadable photo";
    EXPECT_LE(bounds.LeastTotal(), c.Cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, UseBounds,
                         ::testing::Values(TUseBoundsCase{"NoLimit", false, 3, 5, 100, 10, 0, 100},
                                           TUseBoundsCase{"Limited", true, 1, 60, 100, 10, 1, 60},
                                           TUseBoundsCase{"LeastLoweredToWhatTheCellsHold", true, 2, 60, 15, 10, 1, 15},
                                           TUseBoundsCase{"MostNeverBelowLeast", true, 4, 2, 100, 10, 4, 4},
                                           TUseBoundsCase{"FewerCellsThanPhotos", true, 1, 9, 5, 10, 0, 5}),
                         CaseTestName<TUseBoundsCase>);

TEST(CellNeighbourhoods, FollowTheRadiusInCellDiagonals)
{
    // 48-pixel cells: radius 1 reaches the eight around a cell, diagonal
    // ones included; radius 4 reaches two diagonals.
    std::vector<TRect> grid;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            grid.push_back(TRect{48 * x, 48 * y, 48 * x + 48, 48 * y + 48});
    const int centre = 3 * 7 + 3;
    const auto count = [&](int radius) {
        int n = 0;
        TCellNeighbourhoods(grid, radius).ForEachNear(centre, [&](int) { ++n; });
        return n;
    };
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(count(1), 8);
    // Within two diagonals (squared 18,432): the 5 x 5 square round it,
    // corners included; three steps straight out (20,736) is beyond.
    EXPECT_EQ(count(4), 24);
}

} // namespace
