#pragma once

#include "library/FeatureCacheFile.h"
#include "library/PhotoLibrary.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// What the caches know of one photo of the list.
struct TCacheLookup {
    // Set for a photo of a cached library whose file exists; a photo
    // measured anew is remembered under it.
    std::optional<TPhotoStamp> Stamp;
    // The photo's record, when one serves this file and ground.
    std::optional<TMeasuredPhoto> Cached;
};

// The feature caches of the photo libraries a photo list draws on, each
// photo of the list tied to the cache of the library it belongs to. Look
// may run on any number of threads at once, and beside Remember on one
// other thread; the rest is for one thread.
class LibraryFeatureCaches {
public:
    // No caches: every photo is measured.
    LibraryFeatureCaches() = default;

    // Ties every photo of the list whose full path a library of `libs` lists
    // (those ListLibraries lists; the first library wins) to that library's
    // cache, and loads those caches. A library whose photo list cannot be
    // read takes no part.
    static LibraryFeatureCaches ForPhotoList(const TPhotoLibState& libs, const std::vector<std::string>& photos,
                                             const TFeatureCachePlacer& placer = {});
    // Ties every photo of the list to the cache of the one library.
    static LibraryFeatureCaches ForLibrary(const std::filesystem::path& libraryFolder,
                                           const std::vector<std::string>& photos,
                                           const TFeatureCachePlacer& placer = {});

    // Reads the photo's stamp (one stat) and finds its record; nothing for
    // a photo of no cached library.
    TCacheLookup Look(int photo, std::uint32_t ground) const;
    // Keeps a photo measured anew for Save.
    void Remember(int photo, const TPhotoStamp& stamp, const TMeasuredPhoto& measured);
    // Drops the records of photos the list does not hold; returns how many.
    int DropUnlisted();
    // Drops every record, so every photo is measured anew.
    void DropAll();
    // Writes every cache that changed, each replaced atomically. Returns the
    // library folders whose cache could not be written; that is no error,
    // their photos are only measured again next time.
    std::vector<std::filesystem::path> Save();

private:
    struct TLibraryCache {
        std::filesystem::path Library;
        std::optional<std::filesystem::path> File;
        PhotoFeatureCache Records;
        bool Changed = false;
    };
    struct TPending {
        int Photo;
        TPhotoStamp Stamp;
        TMeasuredPhoto Measured;
    };

    int AddCache(const std::filesystem::path& library, const TFeatureCachePlacer& placer);
    // The photo's cache; -1 for none.
    int CacheOf(int photo) const;

    std::vector<TLibraryCache> caches_;
    std::vector<std::string> keys_; // per photo of the list
    std::vector<int> cacheOf_;      // per photo: its cache, -1 for none
    std::vector<TPending> pending_;
};

// The text a photo's path is known by in the caches.
std::string FeatureCacheKey(const std::filesystem::path& photo);

} // namespace qx
