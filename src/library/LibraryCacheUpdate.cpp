/*
 * Refreshes a library's feature cache against its photo list. It reads the listed paths, drops
 * those whose files are gone, and opens the library's caches for the rest. It then measures each
 * photo through MeasurePhotoList and tallies every result into TLibraryCacheUpdate. The caches are
 * saved at the end, and also before an exception from measuring is rethrown, so finished work is
 * kept.
 */
#include "library/LibraryCacheUpdate.h"

#include "common/FileIO.h"
#include "library/LibraryFeatureCaches.h"
#include "library/PhotoListMeasure.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

// The listed photos whose files still exist; the others are counted.
std::vector<std::string> ExistingPhotos(const std::vector<fs::path>& listed, int& vanished)
{
    std::vector<std::string> existing;
    for (const fs::path& photo : listed) {
        std::error_code ec;
        // An error from the check also counts the photo as vanished.
        if (fs::is_regular_file(photo, ec))
            existing.push_back(photo.string());
        else
            ++vanished;
    }
    return existing;
}

} // namespace

TLibraryCacheUpdate UpdateLibraryCache(const TPhotoLibState& state, const fs::path& folder, std::uint32_t ground,
                                       RenderReporter& reporter, const TFeatureCachePlacer& placer, bool full)
{
    TLibraryCacheUpdate update;
    TPhotoLibState reading = state;
    const std::vector<fs::path> listed = LibraryPhotoPaths(reading, {folder}, 0);
    update.PhotoCount = static_cast<int>(listed.size());
    const std::vector<std::string> photos = ExistingPhotos(listed, update.Vanished);

    LibraryFeatureCaches caches = LibraryFeatureCaches::ForLibrary(folder, photos, placer);
    // Unlisted records go even when `full` then drops everything.
    caches.DropUnlisted();
    if (full)
        caches.DropAll();
    const int n = static_cast<int>(photos.size());
    try {
        // i indexes photos, the existing photos only, so progress runs to n rather than to
        // PhotoCount.
        MeasurePhotoList(photos, ground, caches, [&](int i, const TListedPhoto& listedPhoto) {
            ReportPhotoDone(reporter, i, n);
            if (!listedPhoto.Error.empty()) {
                ++update.Undecodable;
                // A failure recorded in the cache gets a sentence saying it stays out until the
                // file changes; a fresh failure keeps the decoder's sentence alone.
                update.Notes.push_back(listedPhoto.FromCache
                                           ? listedPhoto.Error + " It is left out until the file changes."
                                           : listedPhoto.Error);
            } else if (!listedPhoto.Photo.Readable) {
                ++update.Undecodable;
                update.Notes.push_back("The photo " + QuotedPath(photos[static_cast<std::size_t>(i)]) +
                                       " could not be decoded when it was indexed; it is left out until it changes.");
            } else {
                ++(listedPhoto.FromCache ? update.FromCache : update.Indexed);
            }
        });
    } catch (...) {
        // The outcome of this save is not checked; the original exception is what the caller gets.
        caches.Save();
        throw;
    }
    // An empty return from Save counts as a successful write.
    update.Written = caches.Save().empty();
    return update;
}

} // namespace qx
