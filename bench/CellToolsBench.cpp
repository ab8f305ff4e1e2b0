// The cell tools on a print-size project: 20,000 cells of 20 x 20 over a
// 4000 x 2000 mosaic and 1,001 photos (small JPEG-free BMPs in a temporary
// folder). A Change is the candidate search over every photo plus drawing
// the one cell; the picker builds its list and prepares four pictures.
#include "common/RenderReporter.h"
#include "imaging/BmpCodec.h"
#include "layout/LayerBuilder.h"
#include "layout/LayerWeights.h"
#include "project/ProjectLayout.h"
#include "session/Session.h"
#include "workspace/CellTools.h"
#include "workspace/TilePicker.h"

#include "NoisyGradient.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// This is both the number of photo files written and the modulus of the round-robin cell
// assignment below. Since 20,000 = 19 × 1001 + 981, photos 0 to 980 serve 20 cells each and photos
// 981 to 1000 serve 19.
constexpr int kPhotos = 1001;

// Builds the shared project once: writes or reuses the photos, indexes them, sets up a 4000 x 2000
// page of 20 x 20 cells on one enabled grid layer, builds the layers from a noisy main image and
// gives every cell a photo.
std::unique_ptr<qx::Session> MakeSession()
{
    const fs::path folder = fs::temp_directory_path() / "qx-celltools-bench";
    fs::create_directories(folder);
    auto session = std::make_unique<qx::Session>(folder / "no-app-folder", 1);
    for (int i = 0; i < kPhotos; ++i) {
        const fs::path file = folder / ("photo" + std::to_string(i) + ".bmp");
        // A file is written only when absent, and the folder is never removed here, so later runs
        // reuse the photos; the last argument cycles through 3 to 19.
        if (!fs::exists(file))
            qx::SaveBmp32(file, NoisyGradient(160, 120, static_cast<std::uint32_t>(i), 3 + i % 17));
        session->RenderCellImgList.push_back(file.string());
    }
    qx::SilentReporter quiet;
    session->PhotoIndex.BuildTileIndex(session->RenderCellImgList, 0xFF000000, quiet);
    qx::TqxProject07& p = session->CurrentProject;
    p.Projectpath = folder.string();
    p.MosaicWidth = p.PageWidth = 4000;
    p.MosaicHeight = p.PageHeight = 2000;
    p.CellWidth = p.CellHeight = 20;
    p.CropCellImage = true;
    qx::TLayerPattern& grid = p.CurrentPattern.Layer(1);
    grid.Enabled = true;
    grid.HorzFactor = 1.0;
    grid.VertFactor = 1.0;
    qx::PrepareLayerWeights(p.CurrentPattern, session->LayerWeights);
    session->MainImageBitmap = NoisyGradient(4000, 2000, 5, 9);
    session->MosaicBitmap.SetSize(4000, 2000);
    qx::BuildLayers(session->CurrentProject, session->MainImageBitmap);
    int photo = 0;
    // Cell k gets photo k % 1001, and each assignment bumps that photo's UsedCount, so the usage
    // counts agree with the cells.
    for (qx::TMosaicCell& cell : p.Layers[0].Cells) {
        cell.PhotoIndex = photo++ % kPhotos;
        cell.HasPhoto = true;
        ++session->PhotoIndex.TileInfo(cell.PhotoIndex).UsedCount;
    }
    return session;
}

qx::Session& SharedSession()
{
    // A function-local static, built on first use and shared by all three benchmarks, so whatever
    // one benchmark changes in the session, the next one sees.
    static const std::unique_ptr<qx::Session> session = MakeSession();
    return *session;
}

void BM_ChangeOneCellOf20000(benchmark::State& state)
{
    qx::Session& session = SharedSession();
    for (auto _ : state)
        benchmark::DoNotOptimize(qx::ChangeCellAt(session, {2010, 1010}));
    state.counters["cells"] = session.CurrentProject.Layers[0].CellCount();
}
BENCHMARK(BM_ChangeOneCellOf20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickerListAndFourPictures(benchmark::State& state)
{
    qx::Session& session = SharedSession();
    // The result is dereferenced unchecked, so the point {1010, 510}, in column 50, row 25, must
    // hit a cell.
    const qx::TCellRef target = *qx::PickTargetAt(session, {1010, 510});
    for (auto _ : state) {
        const qx::TCandidateList list = qx::BuildPickList(session, target);
        qx::TBitmap32 scratch;
        // At most kPickerPictures pictures are prepared, fewer when the list is shorter; scratch
        // is shared by the pictures within one iteration.
        for (int k = 0; k < qx::kPickerPictures && k < list.Count; ++k) {
            qx::TBitmap24 picture;
            qx::PrepareCandidatePicture(session, target, list.Entries[static_cast<std::size_t>(k)], scratch, picture);
            benchmark::DoNotOptimize(picture.Width());
        }
    }
}
BENCHMARK(BM_PickerListAndFourPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyCandidate(benchmark::State& state)
{
    qx::Session& session = SharedSession();
    const qx::TCellRef target = *qx::PickTargetAt(session, {3010, 1510});
    // The list is built once, outside the timing, and every iteration applies its first entry,
    // which must exist.
    const qx::TCandidateList list = qx::BuildPickList(session, target);
    for (auto _ : state)
        benchmark::DoNotOptimize(qx::ApplyCandidate(session, target, list.Entries[0]));
}
BENCHMARK(BM_ApplyCandidate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
