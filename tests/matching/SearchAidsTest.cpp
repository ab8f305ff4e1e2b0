#include "common/WorkerPool.h"
#include "matching/FreeCellPicker.h"
#include "matching/PlacedCellGrid.h"
#include "matching/TileAssignment.h"

#include "MatchingFixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Features = std::vector<qx::TTileFeature>;

// Two layers of different cell sizes over the same area, the second
// shifted by half a cell, with a share of the cells showing photos.
std::unique_ptr<qx::Session> MixedLayout(std::uint64_t seed, int photos)
{
    auto session = NeutralSession(seed);
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    AddGrid(*session, 1, 12, 9, 20, [&](int) { return RandomFeature(rng, 255); });
    AddGrid(*session, 3, 8, 6, 30, [&](int) { return RandomFeature(rng, 255); });
    for (qx::TMosaicCell& c : session->CurrentProject.Layers[2].Cells)
        c.CellRect = qx::TRect{c.CellRect.Left + 15, c.CellRect.Top + 15, c.CellRect.Right + 15, c.CellRect.Bottom + 15};
    Features all;
    for (int p = 0; p < photos; ++p)
        all.push_back(RandomFeature(rng, 255));
    LoadPhotos(*session, all);
    std::uniform_int_distribution<int> photo(-1, photos - 1);
    for (int k : {1, 3})
        for (qx::TMosaicCell& c : session->CurrentProject.Layers[static_cast<std::size_t>(k - 1)].Cells) {
            c.PhotoIndex = photo(rng);
            c.HasPhoto = c.PhotoIndex >= 0 && photo(rng) % 3 == 0;
            c.Priority = photo(rng) % 2;
        }
    return session;
}

// The repeat-radius rule taken literally: every pair of cells compared.
std::vector<std::uint8_t> AllPairsRadius(const qx::Session& session, const qx::TMosaicCell& cell)
{
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(session.PhotoIndex.TileInfoCount()), 1);
    const qx::TRect& r = cell.CellRect;
    const std::int64_t d2 = std::int64_t{r.Left - r.Right} * (r.Left - r.Right) +
                            std::int64_t{r.Top - r.Bottom} * (r.Top - r.Bottom);
    for (const qx::TQXLayer& layer : session.CurrentProject.Layers)
        for (const qx::TMosaicCell& other : layer.Cells) {
            if (!layer.InUse() || !other.HasPhoto || other.PhotoIndex < 0)
                continue;
            const std::int64_t dx = (r.Left + r.Right) / 2 - (other.CellRect.Left + other.CellRect.Right) / 2;
            const std::int64_t dy = (r.Top + r.Bottom) / 2 - (other.CellRect.Top + other.CellRect.Bottom) / 2;
            if (dx * dx + dy * dy <= d2 * session.CurrentProject.RepeatRadius)
                flags[static_cast<std::size_t>(other.PhotoIndex)] = 0;
        }
    return flags;
}

TEST(SearchAids, RadiusRuleOverPlacedCellGridEqualsAllPairs)
{
    for (int radius : {0, 1, 2, 5, 40}) {
        auto session = MixedLayout(static_cast<std::uint64_t>(radius) + 3, 60);
        session->CurrentProject.RepeatRadius = radius;
        for (int k : {1, 3})
            for (const qx::TMosaicCell& cell : session->CurrentProject.Layers[static_cast<std::size_t>(k - 1)].Cells) {
                std::vector<std::uint8_t> flags;
                qx::MarkRadius(*session, cell, flags);
                ASSERT_EQ(flags, AllPairsRadius(*session, cell)) << "radius " << radius;
            }
    }
}

// A search with the aids (placed cells by position, worker threads) draws
// the same random numbers and gives the same list and cell fields as one
// without, also while cells are being given photos between searches.
TEST(SearchAids, SearchesWithAidsEqualPlainSearches)
{
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        auto plain = MixedLayout(seed, 300);
        auto aided = MixedLayout(seed, 300);
        for (auto* s : {plain.get(), aided.get()}) {
            s->CurrentProject.RepeatRadius = 2;
            s->CurrentProject.LimitRepeat = true;
            s->CurrentProject.MaxRepeat = 2;
            s->CurrentProject.RandomLevel = 5;
            s->CurrentProject.AllowHorzFlip = true;
        }
        qx::TPlacedCellGrid placed(*aided);
        qx::TWorkerPool workers;
        const qx::TSearchAids aids{&placed, &workers};
        for (int i = 0; i < 108; i += 5) {
            const qx::TCandidateList a = qx::FindCandidates(*plain, 1, i);
            const qx::TCandidateList b = qx::FindCandidates(*aided, 1, i, aids);
            ASSERT_EQ(a.Count, b.Count);
            for (int x = 0; x < qx::TCandidateList::kEntries; ++x) {
                const auto& ea = a.Entries[static_cast<std::size_t>(x)];
                const auto& eb = b.Entries[static_cast<std::size_t>(x)];
                ASSERT_EQ(std::tie(ea.Difference, ea.PhotoIndex, ea.FlipH, ea.ColorDiffAvg, ea.ColorDiffSingle),
                          std::tie(eb.Difference, eb.PhotoIndex, eb.FlipH, eb.ColorDiffAvg, eb.ColorDiffSingle))
                    << "seed " << seed << ", cell " << i << ", entry " << x;
            }
            // Only an empty cell may be given a photo while the grid is in use.
            const int j = i % 48;
            if (!qx::CellAt(plain->CurrentProject, qx::TCellRef{3, j}).HasPhoto) {
                EXPECT_EQ(qx::AssignCell(*plain, 3, j), qx::AssignCell(*aided, 3, j, aids));
                EXPECT_EQ(PhotoOf(*plain, 3, j), PhotoOf(*aided, 3, j));
            }
        }
    }
}

// The first pass's search for a photo's cell gives the same cell and draws
// the same random number with its comparisons spread over the cores.
TEST(SearchAids, BestFreeCellOnAllCoresEqualsOneCore)
{
    qx::TWorkerPool workers;
    for (std::uint64_t seed : {4u, 5u, 6u}) {
        auto plain = MixedLayout(seed, 40);
        auto aided = MixedLayout(seed, 40);
        for (int photo = 0; photo < 40; ++photo) {
            const auto a = qx::FindBestFreeCell(*plain, photo);
            ASSERT_EQ(a, qx::FindBestFreeCell(*aided, photo, &workers)) << "seed " << seed << ", photo " << photo;
            if (a)
                qx::CellAt(plain->CurrentProject, *a).HasPhoto = qx::CellAt(aided->CurrentProject, *a).HasPhoto =
                    true;
        }
    }
}

TEST(SearchAids, FreeCellPickerFindsTheNthEmptyCellOfItsClass)
{
    auto session = MixedLayout(9, 20);
    qx::TqxProject07& project = session->CurrentProject;
    const std::vector<qx::TCellRef> cells = qx::CellsInOrder(project);
    auto linearNth = [&](int priority, int r) {
        for (const qx::TCellRef& ref : cells) {
            const qx::TMosaicCell& c = qx::CellAt(project, ref);
            if (c.Priority == priority && !c.HasPhoto && r-- == 0)
                return ref;
        }
        return qx::TCellRef{0, -1};
    };
    for (int priority : {0, 1}) {
        qx::TFreeCellPicker picker(project, cells, priority);
        for (int round = 0; picker.Count() > 0; ++round) {
            ASSERT_EQ(picker.Count(), qx::FreeCellsOfPriority(project, 1, 7, priority));
            for (int r = 0; r < picker.Count(); ++r)
                ASSERT_EQ(picker.Cell(picker.Nth(r)), linearNth(priority, r)) << "r " << r;
            EXPECT_EQ(picker.Nth(picker.Count()), -1);
            // Fill the middle free cell and tell the picker.
            const int at = picker.Nth(picker.Count() / 2);
            qx::CellAt(project, picker.Cell(at)).HasPhoto = true;
            picker.Refresh(project, at);
        }
    }
}

} // namespace
