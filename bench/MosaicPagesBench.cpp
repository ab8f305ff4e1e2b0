// A finished mosaic of 8000 x 8000 pixels written as 16 pages of 2000 x 2000
// (256 MB of page files): opening it (the pages' headers), making its
// halvings for reduced views and the overview, a 1600 x 1000 view's worth
// of pixels at 1:1 through the page cache, and writing back a changed cell.
// Compare the halvings with BM_PyramidBuild8000x8000 of quiltix_ui_bench,
// which starts from the mosaic in memory.
#include "common/QuiltixError.h"
#include "project/MosaicPages.h"
#include "workspace/MosaicPyramid.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const qx::TqxProject07& PagedProject()
{
    static const qx::TqxProject07 project = [] {
        qx::TqxProject07 p;
        p.Projectpath = (fs::temp_directory_path() / "qx_bench_mosaicpages").string();
        p.MosaicWidth = p.MosaicHeight = 8000;
        p.PageWidth = p.PageHeight = 2000;
        p.PPI = 150;
        fs::create_directories(p.Projectpath);
        const qx::TPageGrid grid = qx::PageGridOf(p);
        qx::TBitmap32 page(2000, 2000);
        for (int i = 0; i < grid.Columns; ++i)
            for (int j = 0; j < grid.Rows; ++j) {
                for (int y = 0; y < 2000; ++y) {
                    qx::TColor32* row = page.ScanLine(y);
                    for (int x = 0; x < 2000; ++x)
                        row[x] = qx::Color32((x + i) & 255, (y + j) & 255, (x ^ y) & 255);
                }
                qx::WritePageFile(fs::path(p.Projectpath) / qx::PageFileName(grid, i, j), grid, p.PPI, i, j, page);
            }
        return p;
    }();
    return project;
}

void BM_PagesOpen8000x8000(benchmark::State& state)
{
    for (auto _ : state) {
        qx::TMosaicPages pages(PagedProject());
        benchmark::DoNotOptimize(pages.Width());
    }
}
BENCHMARK(BM_PagesOpen8000x8000)->Unit(benchmark::kMillisecond);

void BM_PagedPyramidBuild8000x8000(benchmark::State& state)
{
    // Four pages of cache: the halvings must not need more.
    for (auto _ : state) {
        qx::TMosaicPages pages(PagedProject(), 4 * 2000 * 2000 * 4);
        qx::MosaicPyramid pyramid;
        pyramid.Build(pages);
        benchmark::DoNotOptimize(pyramid.Level(1).Bits());
        state.counters["cache MB"] = static_cast<double>(pages.CachedBytes()) / (1 << 20);
    }
}
BENCHMARK(BM_PagedPyramidBuild8000x8000)->Unit(benchmark::kMillisecond);

void BM_PagedViewRect1600x1000(benchmark::State& state)
{
    // Over the corner of four pages, read once before: the cost of a paint.
    qx::TMosaicPages pages(PagedProject());
    qx::TBitmap32 part;
    const qx::TRect visible{3200, 3500, 4800, 4500};
    pages.CopyRect(visible, part);
    for (auto _ : state) {
        pages.CopyRect(visible, part);
        benchmark::DoNotOptimize(part.Bits());
    }
}
BENCHMARK(BM_PagedViewRect1600x1000)->Unit(benchmark::kMillisecond);

void BM_PagedCellSaveOverABorder(benchmark::State& state)
{
    // A cell of 160 x 160 over the border of two pages: two pages rewritten.
    qx::TMosaicPages pages(PagedProject());
    qx::TBitmap32 cell(160, 160);
    qx::TColor32 colour = 0xFF000000u;
    for (auto _ : state) {
        cell.Clear(++colour);
        pages.PasteRect({1920, 100, 2080, 260}, cell);
        pages.WriteChangedPages();
    }
}
BENCHMARK(BM_PagedCellSaveOverABorder)->Unit(benchmark::kMillisecond);

} // namespace
