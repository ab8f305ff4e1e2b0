#include "imaging/PictureRows.h"
#include "imaging/TiffWriter.h"
#include "render/DeepZoomExport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An A1 landscape page at 150 PPI, made row by row as the page files are
// read, so the measurement holds no whole mosaic either: ramps with a little
// noise, which compress like a photograph rather than a flat colour.
class TA1Rows final : public qx::TPictureRows {
public:
    int Width() const override { return 4967; }
    int Height() const override { return 3508; }
    const qx::TColor32* Row(int y) override
    {
        row_.resize(static_cast<std::size_t>(Width()));
        for (int x = 0; x < Width(); ++x) {
            seed_ = seed_ * 1664525u + 1013904223u;
            const unsigned noise = seed_ >> 28;
            row_[static_cast<std::size_t>(x)] =
                qx::Color32((x * 255 / Width() + noise) & 0xFF, y * 255 / Height(), ((x + y) / 7 + noise) & 0xFF);
        }
        return row_.data();
    }

private:
    std::uint32_t seed_ = 12345;
    std::vector<qx::TColor32> row_;
};

fs::path BenchFolder()
{
    const fs::path folder = fs::temp_directory_path() / "qx-export-bench";
    fs::create_directories(folder / "viewer" / "images");
    std::ofstream(folder / "viewer" / "openseadragon.min.js") << "// viewer\n";
    return folder;
}

void DeepZoomExportA1(benchmark::State& state)
{
    const fs::path folder = BenchFolder();
    for (auto _ : state) {
        TA1Rows rows;
        qx::ExportDeepZoom(rows, folder / "zoom", folder / "viewer", 90, [](double) { return true; });
    }
    fs::remove_all(folder);
}
BENCHMARK(DeepZoomExportA1)->Unit(benchmark::kMillisecond)->Iterations(3);

void TiffExportA1(benchmark::State& state)
{
    const fs::path folder = BenchFolder();
    for (auto _ : state) {
        TA1Rows rows;
        qx::SaveTiff(folder / "a1.tif", rows, 150);
    }
    fs::remove_all(folder);
}
BENCHMARK(TiffExportA1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
