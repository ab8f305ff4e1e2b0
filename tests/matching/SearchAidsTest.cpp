#include "common/WorkerPool.h"
#include "matching/EvaluationsAhead.h"
#include "matching/FreeCellPicker.h"
#include "matching/PlacedCellGrid.h"
#include "matching/TileAssignment.h"
#include "matching/WorstCandidate.h"
#include "support/RecordingReporter.h"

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

// The entry a scan names: the first with the largest difference.
int ScannedWorst(const qx::TCandidateList& list)
{
    int worst = 0;
    for (int i = 1; i < qx::TCandidateList::kEntries; ++i)
        if (list.Entries[static_cast<std::size_t>(i)].Difference > list.Entries[static_cast<std::size_t>(worst)].Difference)
            worst = i;
    return worst;
}

TEST(SearchAids, WorstCandidateIsTheFirstEntryWithTheLargestDifference)
{
    // Few distinct values, so most changes leave ties for the largest.
    for (int values : {3, 50, 100000}) {
        std::mt19937 rng(static_cast<std::uint32_t>(values));
        std::uniform_int_distribution<int> value(0, values - 1);
        std::uniform_int_distribution<int> entry(0, qx::TCandidateList::kEntries - 1);
        qx::TCandidateList list;
        for (qx::TCandidate& c : list.Entries)
            c.Difference = value(rng);
        qx::TWorstCandidate worst(list);
        for (int change = 0; change < 3000; ++change) {
            ASSERT_EQ(worst.Worst(), ScannedWorst(list)) << values << " values, change " << change;
            // Mostly the worst entry gets better, as in a search; sometimes any.
            const int at = change % 3 == 0 ? entry(rng) : worst.Worst();
            list.Entries[static_cast<std::size_t>(at)].Difference = value(rng);
            worst.Changed(at, list.Entries[static_cast<std::size_t>(at)].Difference);
        }
    }
}

// Two layers as MixedLayout lays them out, every cell empty, in two
// priority classes.
std::unique_ptr<qx::Session> EmptyTwoLayers(std::uint64_t seed)
{
    auto session = NeutralSession(seed);
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    AddGrid(*session, 1, 12, 9, 20, [&](int) { return RandomFeature(rng, 255); });
    AddGrid(*session, 3, 8, 6, 30, [&](int) { return RandomFeature(rng, 255); });
    for (qx::TMosaicCell& c : session->CurrentProject.Layers[2].Cells) {
        c.CellRect = qx::TRect{c.CellRect.Left + 15, c.CellRect.Top + 15, c.CellRect.Right + 15, c.CellRect.Bottom + 15};
        c.Priority = 2;
    }
    return session;
}

// The second pass without any aid: each cell searched when its turn comes.
void PlainSecondPass(qx::Session& session)
{
    qx::TqxProject07& project = session.CurrentProject;
    const std::vector<qx::TCellRef> cells = qx::CellsInOrder(project);
    for (int q : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        qx::TFreeCellPicker freeCells(project, cells, q);
        const int attempts = freeCells.Count();
        for (int n = 0; n < attempts; ++n) {
            const int at = freeCells.Nth(session.Random.Random(freeCells.Count()));
            if (at < 0)
                break;
            qx::AssignCell(session, freeCells.Cell(at).Layer, freeCells.Cell(at).Index);
            freeCells.Refresh(project, at);
        }
    }
}

// Runs the second pass on `ahead` and the plain one on `plain`, two equal
// sessions, and expects the same cells and the same next random number.
void ExpectPassesAgree(const char* name, qx::Session& ahead, qx::Session& plain)
{
    qx::test::RecordingReporter reporter;
    qx::CycleTilePass(ahead, reporter);
    PlainSecondPass(plain);
    for (int k : {1, 3})
        for (int i = 0; i < static_cast<int>(ahead.CurrentProject.Layers[static_cast<std::size_t>(k - 1)].Cells.size()); ++i) {
            const qx::TMosaicCell& a = qx::CellAt(ahead.CurrentProject, qx::TCellRef{k, i});
            const qx::TMosaicCell& b = qx::CellAt(plain.CurrentProject, qx::TCellRef{k, i});
            ASSERT_EQ(std::tie(a.PhotoIndex, a.HasPhoto, a.FlipH, a.RotationAngle, a.MatchDifference, a.CandidateCount,
                               a.AvailablePhotoCount, a.QualifiedCandidateCount),
                      std::tie(b.PhotoIndex, b.HasPhoto, b.FlipH, b.RotationAngle, b.MatchDifference, b.CandidateCount,
                               b.AvailablePhotoCount, b.QualifiedCandidateCount))
                << name << ", layer " << k << ", cell " << i;
        }
    EXPECT_EQ(ahead.Random.Random(1000000), plain.Random.Random(1000000)) << name;
}

struct TPassCase {
    const char* Name;
    int Photos;
    int DistinctPhotos; // photos repeat these features, which makes equal differences
    int RandomLevel;
    int ColourLimit;    // strict limits leave short lists, which the guesses get wrong
    bool LimitRepeat;
    bool Mono = false;
    bool Turned = false; // photos turned in some 15-degree steps too
};

// The second pass evaluates the cells it expects next ahead on every core
// and takes their lists from a ranking where it can; it must place exactly
// what searching each cell at its turn places.
TEST(SearchAids, SecondPassWithEvaluationsAheadEqualsSearchingEachCellAtItsTurn)
{
    const TPassCase cases[] = {
        {"distinct photos", 400, 400, 1, 255, false},
        {"equal differences", 400, 30, 5, 255, true},
        {"short lists", 400, 400, 5, 40, false},
        {"few photos", 90, 90, 3, 255, true},
        {"mono", 400, 400, 5, 255, false, true},
        {"turned photos", 200, 200, 5, 255, false, false, true},
    };
    for (const TPassCase& c : cases) {
        auto ahead = EmptyTwoLayers(11);
        auto plain = EmptyTwoLayers(11);
        std::mt19937 rng(5);
        Features distinct;
        for (int p = 0; p < c.DistinctPhotos; ++p)
            distinct.push_back(RandomFeature(rng, 255));
        Features photos;
        for (int p = 0; p < c.Photos; ++p)
            photos.push_back(distinct[static_cast<std::size_t>(p % c.DistinctPhotos)]);
        std::vector<qx::TTileInfoRotated> turned;
        if (c.Turned)
            for (const qx::TTileFeature& f : photos) {
                qx::TTileInfoRotated r;
                r.Rotated[0] = f;
                for (std::size_t k = 1; k < r.Rotated.size(); ++k)
                    r.Rotated[k] = RandomFeature(rng, 255);
                turned.push_back(r);
            }
        for (auto* s : {ahead.get(), plain.get()}) {
            LoadPhotos(*s, photos, turned);
            qx::TqxProject07& project = s->CurrentProject;
            project.MonoCellImage = c.Mono;
            project.RotateTiles = c.Turned;
            for (int k : {0, 6, 12, 13})
                project.RotationSteps[static_cast<std::size_t>(k)] = true;
            project.RepeatRadius = 2;
            project.LimitRepeat = c.LimitRepeat;
            project.MaxRepeat = 3;
            project.RandomLevel = c.RandomLevel;
            project.MaxColorDiffAvg = c.ColourLimit;
            project.MaxColorDiffSingle = c.ColourLimit;
            project.AllowHorzFlip = true;
        }
        ExpectPassesAgree(c.Name, *ahead, *plain);
    }
}

// Cells of mid grey and photos of one grey each: the hundred best differ
// by 1 to 100 levels, and the next differs by 100 levels the other way, so
// it equals the hundredth. Which of the two a cell lists depends on the
// order the photos are gone through, whether evaluated ahead or not.
TEST(SearchAids, ListsFromEvaluationsAheadKeepTheScanOrderWhereTheHundredthAndTheNextAreEqual)
{
    auto ahead = EmptyTwoLayers(12);
    auto plain = EmptyTwoLayers(12);
    Features photos;
    for (int level = 129; level <= 228; ++level)
        photos.push_back(GreyFeature(static_cast<unsigned>(level)));
    photos.push_back(GreyFeature(28));
    for (int level = 0; level < 20; ++level)
        photos.push_back(GreyFeature(static_cast<unsigned>(level)));
    for (auto* s : {ahead.get(), plain.get()}) {
        LoadPhotos(*s, photos);
        for (auto& layer : s->CurrentProject.Layers)
            for (qx::TMosaicCell& cell : layer.Cells)
                cell.Feature = GreyFeature(128);
    }
    qx::TWorkerPool workers;
    qx::TEvaluationsAhead evaluations(*ahead, &workers);
    const qx::TSearchAids aids{nullptr, &workers, &evaluations};
    const std::vector<qx::TCellRef> cells = qx::CellsInOrder(ahead->CurrentProject);
    qx::TFreeCellPicker freeAhead(ahead->CurrentProject, cells, 1);
    qx::TFreeCellPicker freePlain(plain->CurrentProject, cells, 1);
    // No cell shows a photo during this search.
    const qx::TPlacedCellGrid placed(*ahead);
    int tied = 0;
    while (freeAhead.Count() > 0) {
        evaluations.Prepare(*ahead, freeAhead, placed);
        const int at = freeAhead.Nth(ahead->Random.Random(freeAhead.Count()));
        ASSERT_EQ(at, freePlain.Nth(plain->Random.Random(freePlain.Count())));
        const qx::TCellRef ref = freeAhead.Cell(at);
        const qx::TCandidateList a = qx::FindCandidates(*ahead, ref.Layer, ref.Index, aids);
        const qx::TCandidateList b = qx::FindCandidates(*plain, ref.Layer, ref.Index);
        for (int x = 0; x < qx::TCandidateList::kEntries; ++x)
            ASSERT_EQ(a.Entries[static_cast<std::size_t>(x)].PhotoIndex, b.Entries[static_cast<std::size_t>(x)].PhotoIndex)
                << "cell " << ref.Index << ", entry " << x;
        tied += b.Entries[99].PhotoIndex == 100 ? 1 : 0;
        for (auto* s : {ahead.get(), plain.get()})
            qx::CellAt(s->CurrentProject, ref).HasPhoto = true;
        freeAhead.Refresh(ahead->CurrentProject, at);
        freePlain.Refresh(plain->CurrentProject, at);
    }
    // Some cells met the darker photo first.
    EXPECT_GT(tied, 0);
}

} // namespace
