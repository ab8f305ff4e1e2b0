/*
 * Times the matching code, from a single photo-to-cell comparison up to whole passes over a layer.
 * BenchSession writes photo features into index files in a per-process temp folder, loads them
 * into the session's PhotoIndex, removes the folder and lays out one enabled layer of 48-pixel
 * cells carrying given features. The pass benchmarks free every cell outside the timing and then
 * run CycleTilePass or CycleLibPass again. The ranking benchmarks compare keeping a cell's best
 * 160 photos by comparing every photo against the pruned TPhotoTable search, over libraries cached
 * per size. All random inputs come from mt19937 with fixed seeds, so runs repeat.
 */
#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "matching/CellMatcher.h"
#include "matching/DifferenceMeasures.h"
#include "matching/PhotoTable.h"
#include "matching/TileAssignment.h"
#include "NaturalFeatures.h"
#include "imaging/CurveTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

constexpr int kPhotos = 1001;

qx::TTileFeature RandomFeature(std::mt19937& rng)
{
    std::uniform_int_distribution<unsigned> byte(0, 255);
    qx::TTileFeature f;
    for (std::uint32_t& w : f.Words)
        w = qx::MakeBlockColor(byte(rng), byte(rng), byte(rng), byte(rng));
    return f;
}

qx::TWeightVector RandomWeights(std::mt19937& rng)
{
    std::uniform_int_distribution<int> grey(0, 255);
    qx::TWeightVector w;
    for (float& x : w)
        x = static_cast<float>(grey(rng)) / 255.0f;
    return w;
}

qx::TCurveTable RampTable()
{
    qx::TCurveTable t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<std::int32_t>(255 - i / 2);
    return t;
}

// A session with the given photo features (through the index files) and
// one layer of columns x rows cells of the given features, weighed by a
// mask-like vector, with both mirrors allowed.
std::unique_ptr<qx::Session> BenchSession(const std::vector<qx::TTileFeature>& photos,
                                          const std::vector<qx::TTileFeature>& cells, int columns, std::mt19937& rng)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qx_matching_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    qx::ByteWriter infos;
    infos.I32(static_cast<std::int32_t>(photos.size()));
    for (const qx::TTileFeature& f : photos) {
        // After a leading int32 count of photos, each photo's record is 12 zero bytes followed by
        // its feature words.
        infos.Zeros(12);
        for (std::uint32_t w : f.Words)
            infos.U32(w);
    }
    qx::ByteWriter none;
    // The second index file holds only a count of zero.
    none.I32(0);
    qx::WriteFileAtomically(dir / "LibInfo.cls", infos.Data());
    qx::WriteFileAtomically(dir / "LibInfo_R.cls", none.Data());

    auto session = std::make_unique<qx::Session>(dir, 1);
    session->PhotoIndex.LoadTileIndex(dir);
    // The folder is gone after this line, so from here on the benchmarks use only what
    // LoadTileIndex kept in the session.
    std::filesystem::remove_all(dir);

    qx::TqxProject07& p = session->CurrentProject;
    p.AllowHorzFlip = true;
    p.AllowVertFlip = true;
    p.RandomLevel = 4;
    p.EnhanceTable = RampTable();
    session->LayerWeights[1] = RandomWeights(rng);
    qx::TQXLayer& layer = p.Layers[0];
    layer.Enabled = true;
    layer.Cells.assign(cells.size(), qx::TMosaicCell{});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        qx::TMosaicCell& c = layer.Cells[i];
        // Row-major 48-pixel squares: with 48 columns, cell 50 lies at (96, 48)-(144, 96).
        const int x = static_cast<int>(i) % columns * 48;
        const int y = static_cast<int>(i) / columns * 48;
        c.CellRect = qx::TRect{x, y, x + 48, y + 48};
        c.Feature = cells[i];
        c.Priority = 1;
    }
    return session;
}

// kPhotos random photos and columns x rows random cells.
std::unique_ptr<qx::Session> BenchSession(int columns, int rows)
{
    std::mt19937 rng(7);
    std::vector<qx::TTileFeature> photos;
    // Photos are drawn before cells from one generator, so the cell features depend on kPhotos;
    // the same generator then supplies the layer weights.
    for (int p = 0; p < kPhotos; ++p)
        photos.push_back(RandomFeature(rng));
    std::vector<qx::TTileFeature> cells;
    for (int i = 0; i < columns * rows; ++i)
        cells.push_back(RandomFeature(rng));
    return BenchSession(photos, cells, columns, rng);
}

void BM_MatchCurve(benchmark::State& state)
{
    std::mt19937 rng(3);
    const qx::TTileFeature photo = RandomFeature(rng);
    const qx::TTileFeature cell = RandomFeature(rng);
    const qx::TWeightVector weights = RandomWeights(rng);
    const qx::TCurveTable table = RampTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(qx::MatchCurve(photo, cell, true, table, weights, false, true));
}
BENCHMARK(BM_MatchCurve);

// The candidate search's inner step: one photo against a prepared cell.
void BM_MatchCurvePreparedCell(benchmark::State& state)
{
    std::mt19937 rng(3);
    const qx::TTileFeature photo = RandomFeature(rng);
    const qx::TTileFeature cell = RandomFeature(rng);
    // Built once outside the loop, so only Curve is timed.
    const qx::TCellMatcher matcher(cell, false, true, true, RandomWeights(rng));
    const qx::TCurveTable table = RampTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(matcher.Curve(photo, table));
}
BENCHMARK(BM_MatchCurvePreparedCell);

void BM_FindCandidates(benchmark::State& state)
{
    auto session = BenchSession(1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(qx::FindCandidates(*session, 1, 0));
    // One cell against all 1001 photos, so the items rate counts photo comparisons.
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_FindCandidates)->Unit(benchmark::kMicrosecond);

// Takes the photos off the cells of layer 1, so the second pass serves
// every cell again.
void FreeEveryCell(qx::Session& session)
{
    for (qx::TMosaicCell& c : session.CurrentProject.Layers[0].Cells) {
        c.HasPhoto = false;
        c.PhotoIndex = -1;
    }
}

// Times the second pass over the session's cells, each time from none
// assigned.
void TimeCycleTilePasses(benchmark::State& state, qx::Session& session)
{
    qx::SilentReporter quiet;
    for (auto _ : state) {
        state.PauseTiming();
        FreeEveryCell(session);
        state.ResumeTiming();
        qx::CycleTilePass(session, quiet);
    }
}

void BM_CycleTilePass(benchmark::State& state)
{
    auto session = BenchSession(48, 36);
    TimeCycleTilePasses(state, *session);
}
BENCHMARK(BM_CycleTilePass)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second pass over a library large enough for the photo table, made-up
// landscapes for photos and cells, under the default enhance curve.
void BM_CycleTilePassPruned(benchmark::State& state)
{
    constexpr int kColumns = 64;
    constexpr int kRows = 48;
    std::mt19937 rng(7);
    // 64 x 48 = 3072 cells; seeds 11 for photos and 12 for cells match the ones the ranking cases
    // use.
    auto session = BenchSession(NaturalFeatures(static_cast<int>(state.range(0)), 11),
                                NaturalFeatures(kColumns * kRows, 12), kColumns, rng);
    // The enhance curve of a default-constructed project replaces the ramp, and weights of 1.0
    // replace the random ones BenchSession drew.
    session->CurrentProject.EnhanceTable = qx::BuildCurveTable(qx::TqxProject07().EnhanceCurve);
    session->LayerWeights[1].fill(1.0f);
    TimeCycleTilePasses(state, *session);
}
BENCHMARK(BM_CycleTilePassPruned)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CycleLibPass(benchmark::State& state)
{
    auto session = BenchSession(48, 36);
    session->CurrentProject.LimitRepeat = true;
    session->CurrentProject.MinRepeat = 1;
    qx::SilentReporter quiet;
    for (auto _ : state) {
        state.PauseTiming();
        for (qx::TMosaicCell& c : session->CurrentProject.Layers[0].Cells)
            c.HasPhoto = false;
        state.ResumeTiming();
        qx::CycleLibPass(*session, quiet);
    }
}
BENCHMARK(BM_CycleLibPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// The ranking of one cell's best photos (what the second pass makes ahead
// for each cell) over libraries of made-up landscapes, under the default
// enhance curve, by comparing every photo and by the pruned search.
struct TRankingCase {
    std::vector<qx::TPreparedPhoto> Photos;
    std::vector<qx::TTileFeature> Cells;
    qx::TCurveTable Enhance;
    std::unique_ptr<qx::TPhotoTable> Table;
};

const TRankingCase& RankingCase(int photos)
{
    static std::map<int, TRankingCase> cases;
    // operator[] default-constructs a case whose Table is null, which marks it unbuilt; std::map
    // keeps the returned reference valid when later sizes are inserted.
    TRankingCase& c = cases[photos];
    if (c.Table)
        return c;
    for (const qx::TTileFeature& f : NaturalFeatures(photos, 11))
        c.Photos.push_back(qx::PreparePhoto(f, false));
    c.Cells = NaturalFeatures(64, 12);
    c.Enhance = qx::BuildCurveTable(qx::TqxProject07().EnhanceCurve);
    // Built after Photos is complete, from those prepared photos and the enhance table.
    c.Table = std::make_unique<qx::TPhotoTable>(c.Photos, c.Enhance);
    return c;
}

// Both rankings keep 160 photos; the full ranking needs at least that many, which every size here,
// from 1001 up, provides.
constexpr int kRanked = 160;
const qx::TWeightVector kWholeCell = [] {
    qx::TWeightVector w;
    w.fill(1.0f);
    return w;
}();

std::vector<std::int64_t> RankEveryPhoto(const TRankingCase& c, const qx::TCellMatcher& matcher)
{
    std::vector<qx::TMatchResult> results(c.Photos.size());
    matcher.Curve(c.Photos, c.Enhance, results);
    std::vector<std::int64_t> keys(results.size());
    for (std::size_t p = 0; p < results.size(); ++p)
        keys[p] = static_cast<std::int64_t>(results[p].Difference) * (std::int64_t{1} << 32) + static_cast<std::int64_t>(p);
    // nth_element moves the 160 smallest keys to the front in linear time, so only those 160 are
    // then sorted.
    std::nth_element(keys.begin(), keys.begin() + kRanked - 1, keys.end());
    keys.resize(kRanked);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void BM_RankCellFull(benchmark::State& state)
{
    const TRankingCase& c = RankingCase(static_cast<int>(state.range(0)));
    const bool mirrors = state.range(1) != 0;
    std::size_t cell = 0;
    for (auto _ : state) {
        // Iteration n uses cell n % 64, and the matcher is built inside the timing, as in the
        // pruned benchmark.
        const qx::TCellMatcher matcher(c.Cells[cell++ % c.Cells.size()], false, mirrors, mirrors, kWholeCell);
        benchmark::DoNotOptimize(RankEveryPhoto(c, matcher));
    }
}
// Three library sizes times mirrors off and on gives six runs.
BENCHMARK(BM_RankCellFull)->ArgsProduct({{1001, 6000, 50000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_RankCellPruned(benchmark::State& state)
{
    const TRankingCase& c = RankingCase(static_cast<int>(state.range(0)));
    const bool mirrors = state.range(1) != 0;
    std::size_t cell = 0;
    for (auto _ : state) {
        const qx::TTileFeature& f = c.Cells[cell++ % c.Cells.size()];
        const qx::TCellMatcher matcher(f, false, mirrors, mirrors, kWholeCell);
        // The bounds are worked out per cell inside the timing, so the comparison with the full
        // ranking includes their cost.
        const qx::TCellBounds bounds = c.Table->BoundsFor(f, mirrors, mirrors, kWholeCell);
        benchmark::DoNotOptimize(c.Table->Best(matcher, bounds, kRanked));
    }
}
BENCHMARK(BM_RankCellPruned)->ArgsProduct({{1001, 6000, 50000}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
