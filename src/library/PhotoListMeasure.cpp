#include "library/PhotoListMeasure.h"

#include "common/ParallelInOrder.h"
#include "common/QuiltixError.h"
#include "common/RenderReporter.h"

#include <algorithm>

namespace qx {

namespace {

struct TProduced {
    TListedPhoto Listed;
    std::optional<TPhotoStamp> Stamp;
};

TProduced LookOrMeasure(const std::string& file, int i, std::uint32_t ground, const LibraryFeatureCaches& caches)
{
    TProduced produced;
    TCacheLookup lookup = caches.Look(i, ground);
    produced.Stamp = lookup.Stamp;
    if (lookup.Cached) {
        produced.Listed.Photo = *lookup.Cached;
        produced.Listed.FromCache = true;
        produced.Listed.Error = lookup.Cached->Refusal;
        return produced;
    }
    try {
        TBitmap32 photo;
        produced.Listed.Photo = MeasurePhoto(file, ground, photo);
    } catch (const QuiltixError& e) {
        produced.Listed.Photo = TMeasuredPhoto{};
        produced.Listed.Photo.Refusal = e.what();
        produced.Listed.Error = e.what();
    }
    return produced;
}

// Photos go over to the consuming thread in groups: waking it for each of
// thousands of small photos costs more than a tenth of the decoding. A
// short list keeps its groups small, so that both cores get work.
int PhotosPerHandOver(std::size_t photos)
{
    constexpr std::size_t kMost = 8;
    return static_cast<int>(std::clamp<std::size_t>(photos / 64, 1, kMost));
}

} // namespace

void ReportPhotoDone(RenderReporter& reporter, int i, int n)
{
    reporter.ShowJobLabel(" Done Images:" + std::to_string(i) + "/" + std::to_string(n));
    // A single photo is complete as soon as it is done.
    reporter.SetProgress(n > 1 ? i * 100 / (n - 1) : 100);
}

void MeasurePhotoList(const std::vector<std::string>& photos, std::uint32_t ground, LibraryFeatureCaches& caches,
                      const std::function<void(int, const TListedPhoto&)>& take, int maxThreads)
{
    RunParallelInOrder<TProduced>(
        static_cast<int>(photos.size()),
        [&](int i) { return LookOrMeasure(photos[static_cast<std::size_t>(i)], i, ground, caches); },
        [&](int i, TProduced&& produced) {
            // A photo the decoder refused is remembered as unreadable, so it
            // is not decoded again until the file changes.
            if (!produced.Listed.FromCache && produced.Stamp)
                caches.Remember(i, *produced.Stamp, produced.Listed.Photo);
            take(i, produced.Listed);
        },
        maxThreads, PhotosPerHandOver(photos.size()));
}

} // namespace qx
