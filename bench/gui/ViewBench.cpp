// Redraw costs of the mosaic view, on the offscreen platform: one paint of a
// 1600 x 1000 view over an 8000 x 8000 mosaic at 1:1 and at other zooms,
// and the 100 ms outline refresh over a project of 20,000 cells.
#include "project/TqxProject07.h"
#include "workspace/CellOutlines.h"
#include "workspace/MosaicPyramid.h"
#include "workspace/ui/MosaicView.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

qx::TBitmap32& BigMosaic()
{
    static qx::TBitmap32 mosaic = [] {
        qx::TBitmap32 m(8000, 8000);
        for (int y = 0; y < m.Height(); ++y) {
            qx::TColor32* row = m.ScanLine(y);
            for (int x = 0; x < m.Width(); ++x)
                row[x] = qx::Color32(x & 255, y & 255, (x ^ y) & 255);
        }
        return m;
    }();
    return mosaic;
}

// 200 x 100 cells of 40 x 80 over the mosaic, every cell with a photo, one
// hovered and one selected, as after a click.
qx::TqxProject07& CellProject()
{
    static qx::TqxProject07 project = [] {
        qx::TqxProject07 p;
        qx::TQXLayer& layer = p.Layers[0];
        layer.Enabled = true;
        for (int row = 0; row < 100; ++row)
            for (int column = 0; column < 200; ++column) {
                qx::TMosaicCell cell;
                cell.CellRect = {column * 40, row * 80, column * 40 + 40, row * 80 + 80};
                cell.HasPhoto = true;
                layer.Cells.push_back(cell);
            }
        layer.Cells[4321].Hovered = true;
        layer.Cells[4322].Selected = true;
        return p;
    }();
    return project;
}

void RenderView(benchmark::State& state, const qx::TqxProject07* project, qx::TViewZoom zoom = qx::kActualSize)
{
    qx::ui::MosaicView view;
    view.resize(1600, 1000);
    view.ShowBitmap(&BigMosaic(), project);
    view.SetZoom(zoom, {800, 500});
    view.SetScrollOrigin({view.ContentWidth() * 3 / 8, view.ContentHeight() * 5 / 16});
    view.SetWindowActive(true);
    QImage surface(1600, 1000, QImage::Format_RGB32);
    // The halvings are made on the first reduced paint, once per mosaic.
    view.render(&surface);
    for (auto _ : state) {
        view.render(&surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void BM_ViewRedraw1600x1000Of8000x8000(benchmark::State& state)
{
    RenderView(state, nullptr);
}
BENCHMARK(BM_ViewRedraw1600x1000Of8000x8000)->Unit(benchmark::kMillisecond);

// Zooms as fractions: 1:8 and 1:2 draw a halving as it is; 1000 / 8000 is
// Fit to Window; 3 / 10 and 3 / 4 shrink a halving; 2:1 and 4:1 enlarge.
void BM_ViewRedrawAtZoom(benchmark::State& state)
{
    RenderView(state, nullptr, qx::MakeZoom(state.range(0), state.range(1)));
}
BENCHMARK(BM_ViewRedrawAtZoom)
    ->Args({1000, 8000})
    ->Args({1, 8})
    ->Args({3, 10})
    ->Args({1, 2})
    ->Args({3, 4})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

void BM_OutlineRefreshAtFit20000Cells(benchmark::State& state)
{
    RenderView(state, &CellProject(), qx::MakeZoom(1000, 8000));
}
BENCHMARK(BM_OutlineRefreshAtFit20000Cells)->Unit(benchmark::kMillisecond);

void BM_PyramidBuild8000x8000(benchmark::State& state)
{
    qx::MosaicPyramid pyramid;
    for (auto _ : state) {
        pyramid.Build(BigMosaic());
        benchmark::DoNotOptimize(pyramid.Level(1).Bits());
    }
}
BENCHMARK(BM_PyramidBuild8000x8000)->Unit(benchmark::kMillisecond);

void BM_PyramidUpdateOneCell(benchmark::State& state)
{
    qx::MosaicPyramid pyramid;
    pyramid.Build(BigMosaic());
    for (auto _ : state)
        pyramid.Update(BigMosaic(), {4001, 3999, 4161, 4159});
}
BENCHMARK(BM_PyramidUpdateOneCell)->Unit(benchmark::kMicrosecond);

void BM_OutlineRefresh20000Cells(benchmark::State& state)
{
    RenderView(state, &CellProject());
}
BENCHMARK(BM_OutlineRefresh20000Cells)->Unit(benchmark::kMillisecond);

void BM_CollectOutlines20000Cells(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qx::CollectCellOutlines(CellProject(), {3000, 2500}, true));
}
BENCHMARK(BM_CollectOutlines20000Cells)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
