#include "common/WorkerPool.h"
#include "matching/CellMatcher.h"
#include "matching/EvaluationsAhead.h"
#include "matching/FreeCellPicker.h"
#include "matching/PhotoTable.h"
#include "matching/PlacedCellGrid.h"
#include "matching/TileAssignment.h"

#include "MatchingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <tuple>

namespace {

using Features = std::vector<qx::TTileFeature>;

// A feature of smooth blocks: a colour, a gradient across and down, and a
// little noise, each byte kept within 0..255, the average word the blocks'
// mean so the shifts act as on real photos. Extremes push blocks to 0 and
// 255, where clamping comes in.
qx::TTileFeature SmoothFeature(std::mt19937& rng, bool extremes)
{
    std::uniform_int_distribution<int> base(0, 255);
    std::uniform_int_distribution<int> slope(extremes ? -60 : -12, extremes ? 60 : 12);
    std::uniform_int_distribution<int> noise(-6, 6);
    std::array<int, 3> b{base(rng), base(rng), base(rng)};
    std::array<int, 3> across{slope(rng), slope(rng), slope(rng)};
    std::array<int, 3> down{slope(rng), slope(rng), slope(rng)};
    qx::TTileFeature f;
    std::array<int, 4> sum{};
    for (int k = 0; k < 64; ++k) {
        std::array<int, 3> v;
        for (std::size_t c = 0; c < 3; ++c)
            v[c] = std::clamp(b[c] + across[c] * (k % 8 - 4) + down[c] * (k / 8 - 4) + noise(rng), 0, 255);
        const auto lum = static_cast<unsigned>((v[0] + v[1] + v[2]) / 3);
        f.Words[static_cast<std::size_t>(22 + k)] = qx::MakeBlockColor(lum, static_cast<unsigned>(v[0]),
                                                                       static_cast<unsigned>(v[1]), static_cast<unsigned>(v[2]));
        for (std::size_t c = 0; c < 3; ++c)
            sum[c] += v[c];
        sum[3] += static_cast<int>(lum);
    }
    f.Words[1] = qx::MakeBlockColor(static_cast<unsigned>(sum[3] / 64), static_cast<unsigned>(sum[0] / 64),
                                    static_cast<unsigned>(sum[1] / 64), static_cast<unsigned>(sum[2] / 64));
    return f;
}

// Blocks of 0 and 255 in a checkerboard per channel, whose quadrants spread
// as far as blocks can, under an average word of 0, 255 or between, far
// from the blocks' mean: the sums and limits the bounds work with reach
// their widest.
qx::TTileFeature CheckerFeature(std::mt19937& rng)
{
    const std::array<unsigned, 3> averages = {0, 255, static_cast<unsigned>(rng() % 256)};
    std::array<unsigned, 3> average;
    for (unsigned& a : average)
        a = averages[rng() % 3];
    const unsigned phase = rng() % 2;
    qx::TTileFeature f;
    for (int k = 0; k < 64; ++k) {
        const unsigned v = (static_cast<unsigned>(k % 8 + k / 8) + phase) % 2 * 255;
        f.Words[static_cast<std::size_t>(22 + k)] = qx::MakeBlockColor(v, v, 255 - v, v);
    }
    f.Words[1] = qx::MakeBlockColor(average[0], average[0], average[1], average[2]);
    return f;
}

// The kinds of library the searches must treat exactly as comparing every
// photo does; the kinds with repeats and flat colours bring equal
// differences, which decide the order of the candidates.
enum class TLibrary { Random, Smooth, Extremes, NearDuplicates, Duplicates, Flat, EqualAverages, Checkers };

Features Library(TLibrary kind, int count, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Features photos;
    for (int p = 0; p < count; ++p) {
        switch (kind) {
        case TLibrary::Random:
            photos.push_back(RandomFeature(rng, 255));
            break;
        case TLibrary::Smooth:
            photos.push_back(SmoothFeature(rng, false));
            break;
        case TLibrary::Extremes:
            photos.push_back(SmoothFeature(rng, true));
            break;
        case TLibrary::NearDuplicates: {
            qx::TTileFeature f = p % 4 == 0 ? SmoothFeature(rng, false) : photos[static_cast<std::size_t>(p - p % 4)];
            f.Words[static_cast<std::size_t>(22 + rng() % 64)] ^= 0x01010101u;
            photos.push_back(f);
            break;
        }
        case TLibrary::Duplicates:
            photos.push_back(p % 3 == 0 ? SmoothFeature(rng, false) : photos[static_cast<std::size_t>(p - p % 3)]);
            break;
        case TLibrary::Flat:
            photos.push_back(GreyFeature(static_cast<unsigned>(rng() % 40 * 6)));
            break;
        case TLibrary::Checkers:
            photos.push_back(p % 2 == 0 ? CheckerFeature(rng) : RandomFeature(rng, 255));
            break;
        case TLibrary::EqualAverages: {
            qx::TTileFeature f = SmoothFeature(rng, false);
            f.Words[1] = qx::MakeBlockColor(120, 120, 120, 120);
            photos.push_back(f);
            break;
        }
        }
    }
    return photos;
}

std::vector<qx::TPreparedPhoto> Prepared(const Features& photos, bool mono)
{
    std::vector<qx::TPreparedPhoto> prepared;
    for (const qx::TTileFeature& f : photos)
        prepared.push_back(qx::PreparePhoto(f, mono));
    return prepared;
}

qx::TCurveTable EnhanceTable(int kind)
{
    qx::TCurveTable t;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto d = static_cast<std::int32_t>(i);
        const std::array<std::int32_t, 5> values = {0, 255, std::max(0, 255 - d), 255 - d / 2, (d * 37) % 256};
        t[i] = values[static_cast<std::size_t>(kind)];
    }
    return t;
}

// Layer weights all 1, as masks give them (1 inside, 0 outside, grey at the
// edge), spread over 0..1, or beyond 0..1 either way.
qx::TWeightVector Weights(int kind, std::mt19937& rng)
{
    qx::TWeightVector w;
    w.fill(1.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int b = 0; b < 64; ++b) {
        const int r = b / 8;
        const int c = b % 8;
        const float edge = (r - 3.5f) * (r - 3.5f) + (c - 3.5f) * (c - 3.5f);
        const std::array<float, 4> values = {1.0f, edge < 10 ? 1.0f : (edge < 16 ? 0.5f : 0.0f), unit(rng),
                                             edge < 10 ? 1.5f : -0.25f};
        w[static_cast<std::size_t>(21 + b)] = values[static_cast<std::size_t>(kind)];
    }
    return w;
}

struct TBoundCase {
    TLibrary Library;
    int Enhance; // EnhanceTable kind
    int Weights; // Weights kind
    bool Mono;
    bool Horz;
    bool Vert;
    bool RulesOut; // smooth photos and whole weights: some bounds come near
};

class PhotoBounds : public ::testing::TestWithParam<TBoundCase> {};

// No bound may exceed the difference it bounds: a photo passed over on a
// bound that did would be missing from its cell's list.
TEST_P(PhotoBounds, NeverExceedTheDifference)
{
    const TBoundCase c = GetParam();
    std::mt19937 rng(3);
    const Features photos = Library(c.Library, 300, 4);
    const std::vector<qx::TPreparedPhoto> prepared = Prepared(photos, c.Mono);
    const qx::TCurveTable enhance = EnhanceTable(c.Enhance);
    const qx::TPhotoSums sums(prepared);
    std::vector<std::int32_t> bounds(prepared.size());
    int tight = 0;
    // Cells that are photos of the library, whose difference from them is 0
    // unless the shift or the weights make it more, and cells unlike any.
    Features cells(photos.begin(), photos.begin() + 6);
    for (const qx::TTileFeature& f : Library(c.Library == TLibrary::Flat ? TLibrary::Extremes : c.Library, 6, 5))
        cells.push_back(f);
    for (const qx::TTileFeature& cell : cells) {
        const qx::TWeightVector weights = Weights(c.Weights, rng);
        const qx::TCellMatcher matcher(cell, c.Mono, c.Horz, c.Vert, weights);
        const qx::TCellBounds cellBounds(cell, c.Horz, c.Vert, weights, enhance);
        cellBounds.LowerBounds(sums, 0, bounds);
        for (std::size_t p = 0; p < prepared.size(); ++p) {
            const std::int32_t d = matcher.Curve(prepared[p], enhance).Difference;
            ASSERT_LE(bounds[p], d) << "photo " << p;
            tight += bounds[p] > d / 4 ? 1 : 0;
        }
    }
    // Bounds that came nowhere near would leave the searches comparing all.
    if (c.RulesOut) {
        EXPECT_GT(tight, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, PhotoBounds,
                         ::testing::Values(TBoundCase{TLibrary::Random, 0, 0, false, false, false, false},
                                           TBoundCase{TLibrary::Random, 1, 0, false, true, true, false},
                                           TBoundCase{TLibrary::Smooth, 2, 0, false, false, false, true},
                                           TBoundCase{TLibrary::Smooth, 3, 2, false, true, false, false},
                                           TBoundCase{TLibrary::Extremes, 1, 0, false, false, true, true},
                                           TBoundCase{TLibrary::Extremes, 4, 1, true, true, true, false},
                                           TBoundCase{TLibrary::Extremes, 2, 2, true, false, false, false},
                                           TBoundCase{TLibrary::Flat, 1, 0, false, true, true, true},
                                           TBoundCase{TLibrary::EqualAverages, 3, 1, false, false, false, false},
                                           TBoundCase{TLibrary::Smooth, 4, 0, true, false, false, true},
                                           TBoundCase{TLibrary::Smooth, 2, 3, false, true, false, false},
                                           TBoundCase{TLibrary::Checkers, 1, 0, false, false, false, false},
                                           TBoundCase{TLibrary::Checkers, 4, 0, false, true, true, false},
                                           TBoundCase{TLibrary::Checkers, 3, 1, true, true, false, false}));

// The ranking from the photo table is the row of every photo sorted by
// difference and photo number, cut to its length, also among the photos a
// rule leaves usable.
TEST(PrunedSearch, RankingEqualsSortingEveryPhoto)
{
    for (TLibrary kind : {TLibrary::Smooth, TLibrary::Duplicates, TLibrary::Flat, TLibrary::EqualAverages}) {
        const Features photos = Library(kind, 500, 8);
        const std::vector<qx::TPreparedPhoto> prepared = Prepared(photos, false);
        const qx::TCurveTable enhance = EnhanceTable(2);
        const qx::TPhotoTable table(prepared, enhance);
        std::mt19937 rng(9);
        // Each cell with whole weights, and with weights beyond 0..1, which
        // leave the unmirrored comparison without a bound.
        const Features cells = Library(TLibrary::Smooth, 6, 10);
        for (std::size_t k = 0; k < 2 * cells.size(); ++k) {
            const int weightKind = k < cells.size() ? 0 : 3;
            const qx::TTileFeature& cell = cells[k % cells.size()];
            const qx::TWeightVector weights = Weights(weightKind, rng);
            const qx::TCellMatcher matcher(cell, false, true, false, weights);
            const qx::TCellBounds bounds = table.BoundsFor(cell, true, false, weights);
            const auto usable = [](int p) { return p % 7 != 3; };
            std::vector<std::int64_t> keys;
            for (int p = 0; p < table.PhotoCount(); ++p)
                if (usable(p))
                    keys.push_back(std::int64_t{matcher.Curve(prepared[static_cast<std::size_t>(p)], enhance).Difference} *
                                       (std::int64_t{1} << 32) + p);
            std::sort(keys.begin(), keys.end());
            for (int count : {1, 101, 160, 1000}) {
                const std::vector<qx::TRankedPhoto> best = table.Best(matcher, bounds, count, usable);
                ASSERT_EQ(best.size(), std::min(keys.size(), static_cast<std::size_t>(count)));
                for (std::size_t i = 0; i < best.size(); ++i)
                    ASSERT_EQ(std::int64_t{best[i].Evaluation.Difference} * (std::int64_t{1} << 32) + best[i].Photo,
                              keys[i])
                        << "weights " << weightKind << ", count " << count << ", rank " << i;
            }
        }
    }
}

// Ten entries kept as the candidate list keeps its hundred: a photo that
// differs less than the worst entry (the first of the largest) replaces it.
struct TTenBest {
    std::array<std::pair<std::int32_t, int>, 10> Entries; // difference, photo

    TTenBest() { Entries.fill({std::numeric_limits<std::int32_t>::max(), -1}); }
    std::size_t Worst() const
    {
        return static_cast<std::size_t>(std::max_element(Entries.begin(), Entries.end(),
                                                         [](const auto& a, const auto& b) { return a.first < b.first; }) -
                                        Entries.begin());
    }
    std::int32_t Threshold() const { return Entries[Worst()].first; }
    void Offer(int p, std::int32_t difference)
    {
        if (difference < Threshold())
            Entries[Worst()] = {difference, p};
    }
};

// A scan that passes photos over on their bound, or on what a ranking made
// earlier tells of them, leaves every entry where offering every usable
// photo in scan order leaves it: with rankings of a few photos, of about
// as many as the list holds, of more, and of every photo, over libraries
// whose repeats and flat colours make equal differences.
TEST(PrunedSearch, ScanWithARankingEqualsOfferingEveryPhoto)
{
    for (TLibrary kind : {TLibrary::Smooth, TLibrary::Duplicates, TLibrary::Flat}) {
        const Features photos = Library(kind, 400, 12);
        const std::vector<qx::TPreparedPhoto> prepared = Prepared(photos, false);
        const qx::TCurveTable enhance = EnhanceTable(2);
        const qx::TPhotoTable table(prepared, enhance);
        const auto usable = [](int p) { return p % 5 != 2; };
        std::mt19937 rng(13);
        for (const qx::TTileFeature& cell : Library(kind, 4, 14)) {
            const qx::TWeightVector weights = Weights(0, rng);
            const qx::TCellMatcher matcher(cell, false, true, false, weights);
            const qx::TCellBounds bounds = table.BoundsFor(cell, true, false, weights);
            const int start = static_cast<int>(rng() % photos.size());
            TTenBest plain;
            for (int t = 0; t < table.PhotoCount(); ++t) {
                const int p = (start + t) % table.PhotoCount();
                if (usable(p))
                    plain.Offer(p, matcher.Curve(prepared[static_cast<std::size_t>(p)], enhance).Difference);
            }
            for (int count : {0, 3, 11, 40, 400}) {
                const qx::TRanking known = qx::RankingOf(table.Best(matcher, bounds, count, usable), count);
                TTenBest pruned;
                table.Scan(
                    start, matcher, bounds, usable, known, [&] { return pruned.Threshold(); },
                    [&](int p, const qx::TPhotoEvaluation& e) { pruned.Offer(p, e.Difference); });
                EXPECT_EQ(pruned.Entries, plain.Entries) << "ranking of " << count;
            }
        }
    }
}

struct TSearchCase {
    const char* Name;
    TLibrary Library;
    int Photos;
    bool Mono;
    bool Horz;
    bool Vert;
    int Weights;
    int Enhance;
    int RepeatRadius;
    bool LimitRepeat;
    int MaxRepeat;
    int ColourLimit;
};

const TSearchCase kSearchCases[] = {
    {"random features", TLibrary::Random, 400, false, false, false, 0, 0, 0, false, 400, 255},
    {"smooth, default-like curve", TLibrary::Smooth, 400, false, false, false, 0, 2, 1, false, 400, 255},
    {"near duplicates, mirrors", TLibrary::NearDuplicates, 400, false, true, true, 0, 3, 2, false, 400, 255},
    {"exact duplicates", TLibrary::Duplicates, 450, false, true, false, 0, 1, 1, true, 2, 255},
    {"flat colours", TLibrary::Flat, 300, false, false, true, 0, 2, 0, false, 400, 255},
    {"equal averages, mask weights", TLibrary::EqualAverages, 300, false, false, false, 1, 3, 1, false, 400, 255},
    {"mono, spread weights", TLibrary::Extremes, 400, true, true, false, 2, 4, 1, false, 400, 255},
    {"tight repeats and a colour limit", TLibrary::Smooth, 250, false, false, false, 0, 2, 6, true, 1, 30},
    {"few photos", TLibrary::Smooth, 90, false, true, true, 0, 2, 2, true, 3, 255},
    {"weights beyond 0..1", TLibrary::Smooth, 300, false, false, true, 3, 2, 1, false, 400, 255},
};

// Two layers of cells over a library of the case's kind, under its settings.
std::unique_ptr<qx::Session> CaseSession(const TSearchCase& c, std::uint64_t seed)
{
    auto session = NeutralSession(seed);
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    const Features photos = Library(c.Library, c.Photos, static_cast<std::uint32_t>(seed) + 1);
    // A share of the cells are photos of the library, so some differences
    // come down to 0 and bounds are tested where they are tight.
    auto cellFeature = [&](bool extremes) {
        return rng() % 4 == 0 ? photos[rng() % photos.size()] : SmoothFeature(rng, extremes);
    };
    AddGrid(*session, 1, 12, 9, 20, [&](int) { return cellFeature(true); });
    AddGrid(*session, 3, 8, 6, 30, [&](int) { return cellFeature(false); });
    for (qx::TMosaicCell& cell : session->CurrentProject.Layers[2].Cells) {
        cell.CellRect = qx::TRect{cell.CellRect.Left + 15, cell.CellRect.Top + 15, cell.CellRect.Right + 15,
                                  cell.CellRect.Bottom + 15};
        cell.Priority = 2;
    }
    LoadPhotos(*session, photos);
    qx::TqxProject07& project = session->CurrentProject;
    project.MonoCellImage = c.Mono;
    project.AllowHorzFlip = c.Horz;
    project.AllowVertFlip = c.Vert;
    project.EnhanceTable = EnhanceTable(c.Enhance);
    project.RepeatRadius = c.RepeatRadius;
    project.LimitRepeat = c.LimitRepeat;
    project.MaxRepeat = c.MaxRepeat;
    project.MaxColorDiffAvg = c.ColourLimit;
    project.MaxColorDiffSingle = c.ColourLimit;
    project.MaxShapeDiff = 60;
    project.RandomLevel = 5;
    std::mt19937 weightRng(7);
    session->LayerWeights[1] = Weights(c.Weights, weightRng);
    session->LayerWeights[3] = Weights(c.Weights == 0 ? 0 : 3 - c.Weights, weightRng);
    return session;
}

void ExpectListsEqual(const qx::TCandidateList& a, const qx::TCandidateList& b, const std::string& where)
{
    ASSERT_EQ(a.Count, b.Count) << where;
    for (std::size_t x = 0; x < a.Entries.size(); ++x) {
        const qx::TCandidate& ea = a.Entries[x];
        const qx::TCandidate& eb = b.Entries[x];
        ASSERT_EQ(std::tie(ea.Difference, ea.PhotoIndex, ea.FlipV, ea.FlipH, ea.Angle, ea.ColorDiffAvg, ea.ColorDiffSingle),
                  std::tie(eb.Difference, eb.PhotoIndex, eb.FlipV, eb.FlipH, eb.Angle, eb.ColorDiffAvg, eb.ColorDiffSingle))
            << where << ", entry " << x;
    }
}

class PrunedSearchCases : public ::testing::TestWithParam<TSearchCase> {};

// The second pass as it runs (cells in random order, rows made ahead on
// the workers from the photo table, lists from the rows or from the table)
// against every cell searched plainly at its turn: every candidate list,
// every cell and the next random number agree.
TEST_P(PrunedSearchCases, SecondPassEqualsPlainSearches)
{
    const TSearchCase& c = GetParam();
    auto pruned = CaseSession(c, 21);
    auto plain = CaseSession(c, 21);
    const std::optional<qx::TPhotoTable> table = qx::PhotoTableFor(*pruned);
    ASSERT_TRUE(table.has_value());
    qx::TWorkerPool workers;
    qx::TPlacedCellGrid placed(*pruned);
    qx::TEvaluationsAhead ahead(*pruned, &workers, &*table);
    const qx::TSearchAids aids{&placed, &workers, &ahead, &*table};
    const std::vector<qx::TCellRef> cells = qx::CellsInOrder(pruned->CurrentProject);
    for (int q : {1, 2}) {
        qx::TFreeCellPicker freePruned(pruned->CurrentProject, cells, q);
        qx::TFreeCellPicker freePlain(plain->CurrentProject, cells, q);
        ahead.Clear();
        const int attempts = freePruned.Count();
        for (int n = 0; n < attempts; ++n) {
            ahead.Prepare(*pruned, freePruned, placed);
            const int at = freePruned.Nth(pruned->Random.Random(freePruned.Count()));
            ASSERT_EQ(at, freePlain.Nth(plain->Random.Random(freePlain.Count())));
            if (at < 0)
                break;
            const qx::TCellRef ref = freePruned.Cell(at);
            // The list first, on copies of both sessions' states, then the
            // assignment itself, which searches again.
            const qx::TRandom before = pruned->Random;
            const std::string where = std::string(c.Name) + ", layer " + std::to_string(ref.Layer) + ", cell " +
                                      std::to_string(ref.Index);
            ExpectListsEqual(qx::FindCandidates(*pruned, ref.Layer, ref.Index, qx::TSearchAids{&placed, nullptr, nullptr, &*table}),
                             qx::FindCandidates(*plain, ref.Layer, ref.Index), where);
            pruned->Random = before;
            plain->Random = before;
            ASSERT_EQ(qx::AssignCell(*pruned, ref.Layer, ref.Index, aids), qx::AssignCell(*plain, ref.Layer, ref.Index))
                << where;
            const qx::TMosaicCell& a = qx::CellAt(pruned->CurrentProject, ref);
            const qx::TMosaicCell& b = qx::CellAt(plain->CurrentProject, ref);
            ASSERT_EQ(std::tie(a.PhotoIndex, a.HasPhoto, a.FlipV, a.FlipH, a.MatchDifference, a.DetailDifference,
                               a.AvailablePhotoCount, a.QualifiedCandidateCount),
                      std::tie(b.PhotoIndex, b.HasPhoto, b.FlipV, b.FlipH, b.MatchDifference, b.DetailDifference,
                               b.AvailablePhotoCount, b.QualifiedCandidateCount))
                << where;
            freePruned.Refresh(pruned->CurrentProject, at);
            freePlain.Refresh(plain->CurrentProject, at);
        }
    }
    EXPECT_EQ(pruned->Random.Random(1000000), plain->Random.Random(1000000));
}

INSTANTIATE_TEST_SUITE_P(Libraries, PrunedSearchCases, ::testing::ValuesIn(kSearchCases), CaseTestName<TSearchCase>);

} // namespace
