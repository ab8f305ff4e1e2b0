#include "common/RenderReporter.h"
#include "library/FeatureCacheFile.h"
#include "library/LibraryConfig.h"
#include "library/LibraryFeatureCaches.h"
#include "library/PhotoListGrid.h"
#include "library/PhotoListMeasure.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// The second project from an indexed library: every photo's stamp read and
// its feature taken from the library's cache, none decoded.

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 6000;

// A library of kPhotos files listed by full path, with a cache that holds
// every one of them. The files' content plays no part: a photo the cache
// holds is never opened.
struct TIndexedLibrary {
    fs::path Root;
    fs::path Library;
    std::vector<std::string> Photos;
    qx::TPhotoLibState Libs;

    TIndexedLibrary()
    {
        Root = fs::temp_directory_path() / ("qx-bench-featurecache-" + std::to_string(::getpid()));
        Library = Root / "PhotoLibs" / "Indexed";
        fs::create_directories(Root / "photos");
        fs::create_directories(Library);
        qx::PhotoListGrid list(3, kPhotos + 2);
        qx::PhotoFeatureCache cache;
        for (int i = 0; i < kPhotos; ++i) {
            const fs::path photo = Root / "photos" / ("holiday-" + std::to_string(100000 + i) + ".jpg");
            std::ofstream(photo) << "photo " << i;
            Photos.push_back(photo.string());
            list.SetCell(0, i + 1, photo.string());
            qx::TMeasuredPhoto measured;
            measured.Readable = true;
            measured.Ground = 0xFF000000;
            measured.Feature.Words.fill(static_cast<std::uint32_t>(i) * 2654435761u);
            cache.Store(qx::FeatureCacheKey(photo), *qx::ReadPhotoStamp(photo), measured);
        }
        list.Save(Library / qx::PhotoListFileName);
        qx::WriteLibraryConfig(Library / qx::LibraryConfigFileName, {});
        qx::SaveFeatureCache(Library / qx::FeatureCacheFileName, cache);
        qx::InitPhotoLibs(Libs, Root, [](std::string_view) { return std::nullopt; });
    }
    ~TIndexedLibrary() { fs::remove_all(Root); }
};

const TIndexedLibrary& IndexedLibrary()
{
    static const TIndexedLibrary library;
    return library;
}

void BM_FeatureCacheLoadAndLookUp(benchmark::State& state)
{
    const TIndexedLibrary& library = IndexedLibrary();
    const fs::path file = library.Library / qx::FeatureCacheFileName;
    for (auto _ : state) {
        const qx::PhotoFeatureCache cache = qx::LoadFeatureCache(file);
        int hits = 0;
        for (const std::string& photo : library.Photos)
            hits += cache.Find(photo, *qx::ReadPhotoStamp(photo), 0xFF000000) != nullptr;
        if (hits != kPhotos)
            state.SkipWithError("a photo missed the cache");
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_FeatureCacheLoadAndLookUp)->Unit(benchmark::kMillisecond);

// The indexing step as the render job runs it for a list of the library's
// photos: find the libraries the photos belong to, load their caches, take
// every photo in list order with its progress report, and save (nothing
// changed, so nothing is written).
void BM_IndexingStepFromAWarmCache(benchmark::State& state)
{
    const TIndexedLibrary& library = IndexedLibrary();
    qx::SilentReporter quiet;
    std::vector<qx::TTileFeature> features(library.Photos.size());
    for (auto _ : state) {
        qx::LibraryFeatureCaches caches = qx::LibraryFeatureCaches::ForPhotoList(library.Libs, library.Photos);
        int decoded = 0;
        qx::MeasurePhotoList(library.Photos, 0xFF000000, caches, [&](int i, const qx::TListedPhoto& photo) {
            qx::ReportPhotoDone(quiet, i, kPhotos);
            features[static_cast<std::size_t>(i)] = photo.Photo.Feature;
            decoded += !photo.FromCache;
        });
        if (decoded != 0 || !caches.Save().empty())
            state.SkipWithError("the cache did not serve every photo");
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_IndexingStepFromAWarmCache)->Unit(benchmark::kMillisecond);

} // namespace
