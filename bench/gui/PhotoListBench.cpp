// Showing a family-sized photo library on the Cell Photos page, on the
// offscreen platform: a click on a library of 20,000 photos lists and counts
// them, then a check mark recounts.
#include "common/ui/UserInteraction.h"
#include "library/LibraryConfig.h"
#include "library/PhotoListGrid.h"
#include "panels/ui/CellPhotosPage.h"
#include "session/Session.h"

#include <QApplication>
#include <QListWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 20000;

// Removed when the program ends.
struct TTempAppFolder {
    fs::path Folder;
    ~TTempAppFolder()
    {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
};

fs::path AppFolderWithBigLibrary()
{
    static const TTempAppFolder app{[] {
        const fs::path folder = fs::temp_directory_path() / ("qx_photolist_bench_" + std::to_string(::getpid()));
        const fs::path library = folder / qx::PhotoLibsFolderName / "family";
        fs::create_directories(library);
        qx::Tlibcfg config;
        config.PhotoCount = kPhotos;
        qx::WriteLibraryConfig(library / qx::LibraryConfigFileName, config);
        qx::PhotoListGrid list(3, kPhotos + 2);
        for (int c = 0; c < 3; ++c)
            list.SetCell(c, 0, std::string(qx::PhotoListHeadings[static_cast<std::size_t>(c)]));
        for (int r = 1; r <= kPhotos; ++r) {
            list.SetCell(0, r, "/home/family/Pictures/2019/summer/IMG_" + std::to_string(10000 + r) + ".heic");
            list.SetCell(1, r, "2488 KB");
            list.SetCell(2, r, "HEIF");
        }
        list.Save(library / qx::PhotoListFileName);
        return folder;
    }()};
    return app.Folder;
}

void BM_ShowLibraryOf20000Photos(benchmark::State& state)
{
    qx::Session session(AppFolderWithBigLibrary(), 1);
    session.PhotoLibs.UserPhotoLibsFolder.clear();
    qx::ui::DesktopInteraction interaction;
    qx::ui::CellPhotosPage page(session, interaction, qx::TPanelKind::Beginner);
    page.resize(430, 470);
    page.show();
    for (auto _ : state) {
        page.liblist->setCurrentRow(0);
        page.liblistClick();
        page.liblist->item(0)->setCheckState(Qt::Checked);
        page.liblist->item(0)->setCheckState(Qt::Unchecked);
        QApplication::processEvents();
        benchmark::DoNotOptimize(page.Photolist->model()->rowCount());
    }
}
BENCHMARK(BM_ShowLibraryOf20000Photos)->Unit(benchmark::kMillisecond);

} // namespace
