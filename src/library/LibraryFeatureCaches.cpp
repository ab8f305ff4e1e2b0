/*
 * Ties each photo of a list, by its index, to the feature cache of the library that lists it, and
 * serves lookups and writes through those caches. ForPhotoList or ForLibrary builds the object.
 * keys_ holds each photo's normalized path, cacheOf_ holds its cache index or -1, and caches_
 * holds the loaded caches, each added once per library. Look reads a stamp and finds a record.
 * Remember queues new measurements in pending_, which Save folds into their caches before it
 * writes each changed one. DropUnlisted and DropAll mark caches Changed, so Save writes them even
 * when nothing is pending.
 */
#include "library/LibraryFeatureCaches.h"

#include "common/QuiltixError.h"

#include <unordered_map>
#include <unordered_set>

namespace qx {

namespace fs = std::filesystem;

namespace {

// Turns a failed save into false, so Save can report the library instead of throwing; other
// exception types pass through.
bool Written(const fs::path& file, const PhotoFeatureCache& records)
{
    try {
        SaveFeatureCache(file, records);
        return true;
    } catch (const QuiltixError&) {
        return false;
    }
}

} // namespace

std::string FeatureCacheKey(const fs::path& photo)
{
    // lexically_normal makes "a/./b.jpg" and "a/b.jpg" the same key without touching the disk; it
    // does not resolve symlinks.
    return photo.lexically_normal().string();
}

int LibraryFeatureCaches::AddCache(const fs::path& library, const TFeatureCachePlacer& placer)
{
    TLibraryCache cache;
    cache.Library = library;
    cache.File = FeatureCacheFile(library, placer);
    // When the placer yields no file, the cache starts empty, and Save lists the library as
    // unwritten once the cache changes.
    if (cache.File)
        cache.Records = LoadFeatureCache(*cache.File);
    caches_.push_back(std::move(cache));
    return static_cast<int>(caches_.size()) - 1;
}

LibraryFeatureCaches LibraryFeatureCaches::ForPhotoList(const TPhotoLibState& libs,
                                                        const std::vector<std::string>& photos,
                                                        const TFeatureCachePlacer& placer)
{
    LibraryFeatureCaches caches;
    // Every photo starts with no cache; only those a library lists get one.
    caches.cacheOf_.assign(photos.size(), -1);
    // Maps a key to every list index that holds it, so duplicate photos share one cache; an entry
    // leaves once a library claims it, and the outer loop stops when none remain.
    std::unordered_map<std::string, std::vector<int>> waiting;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        caches.keys_.push_back(FeatureCacheKey(photos[i]));
        waiting[caches.keys_.back()].push_back(static_cast<int>(i));
    }
    std::vector<fs::path> libraries;
    ListLibraries(libs, libraries, -1);
    // Reading a list makes its library the current one; the caller's state
    // stays as it was.
    TPhotoLibState reading = libs;
    for (std::size_t l = 0; l < libraries.size() && !waiting.empty(); ++l) {
        std::vector<fs::path> listed;
        try {
            // A library whose list throws is skipped; its photos stay waiting for a later library.
            listed = LibraryPhotoPaths(reading, libraries, static_cast<int>(l));
        } catch (const QuiltixError&) {
            continue;
        }
        int cache = -1;
        for (const fs::path& photo : listed) {
            const auto found = waiting.find(FeatureCacheKey(photo));
            if (found == waiting.end())
                continue;
            // The cache is loaded only for a library that holds at least one waiting photo, and
            // only once for that library.
            if (cache < 0)
                cache = caches.AddCache(libraries[l], placer);
            for (int p : found->second)
                caches.cacheOf_[static_cast<std::size_t>(p)] = cache;
            // Erasing makes the first library win: a later library listing the same photo finds no
            // entry.
            waiting.erase(found);
        }
    }
    return caches;
}

LibraryFeatureCaches LibraryFeatureCaches::ForLibrary(const fs::path& libraryFolder,
                                                      const std::vector<std::string>& photos,
                                                      const TFeatureCachePlacer& placer)
{
    LibraryFeatureCaches caches;
    const int cache = caches.AddCache(libraryFolder, placer);
    for (const std::string& photo : photos)
        caches.keys_.push_back(FeatureCacheKey(photo));
    // Every photo shares the one cache, whether or not the library lists it.
    caches.cacheOf_.assign(photos.size(), cache);
    return caches;
}

int LibraryFeatureCaches::CacheOf(int photo) const
{
    // Out-of-range indices, negative ones included, give no cache instead of failing.
    return photo >= 0 && static_cast<std::size_t>(photo) < cacheOf_.size() ? cacheOf_[static_cast<std::size_t>(photo)]
                                                                          : -1;
}

TCacheLookup LibraryFeatureCaches::Look(int photo, std::uint32_t ground) const
{
    TCacheLookup lookup;
    const int cache = CacheOf(photo);
    if (cache < 0)
        return lookup;
    const std::string& key = keys_[static_cast<std::size_t>(photo)];
    // The stamp is returned even when no record matches, so the caller can Remember a fresh
    // measurement under it; with no stamp, no record is looked for.
    lookup.Stamp = ReadPhotoStamp(key);
    if (lookup.Stamp)
        if (const TMeasuredPhoto* found =
                caches_[static_cast<std::size_t>(cache)].Records.Find(key, *lookup.Stamp, ground))
            lookup.Cached = *found;
    return lookup;
}

void LibraryFeatureCaches::Remember(int photo, const TPhotoStamp& stamp, const TMeasuredPhoto& measured)
{
    // Photos without a cache are not queued, so Save can index caches_ by CacheOf without checking
    // for -1.
    if (CacheOf(photo) >= 0)
        pending_.push_back({photo, stamp, measured});
}

int LibraryFeatureCaches::DropUnlisted()
{
    // One set per cache holds the keys tied to that cache; a record survives only if its own
    // cache's set holds its key.
    std::vector<std::unordered_set<std::string>> listed(caches_.size());
    for (std::size_t p = 0; p < keys_.size(); ++p)
        if (cacheOf_[p] >= 0)
            listed[static_cast<std::size_t>(cacheOf_[p])].insert(keys_[p]);
    int dropped = 0;
    for (std::size_t c = 0; c < caches_.size(); ++c) {
        const int gone = caches_[c].Records.Retain([&](const std::string& path) { return listed[c].contains(path); });
        // A Changed flag set earlier stays set; this line only raises it.
        caches_[c].Changed = caches_[c].Changed || gone > 0;
        dropped += gone;
    }
    return dropped;
}

void LibraryFeatureCaches::DropAll()
{
    for (TLibraryCache& cache : caches_)
        cache.Changed = cache.Records.Retain([](const std::string&) { return false; }) > 0 || cache.Changed;
}

std::vector<fs::path> LibraryFeatureCaches::Save()
{
    // Pending measurements go in first, so the write below includes them; they are stored in the
    // order they were remembered.
    for (const TPending& p : pending_) {
        TLibraryCache& cache = caches_[static_cast<std::size_t>(CacheOf(p.Photo))];
        cache.Records.Store(keys_[static_cast<std::size_t>(p.Photo)], p.Stamp, p.Measured);
        cache.Changed = true;
    }
    pending_.clear();
    std::vector<fs::path> unwritten;
    for (TLibraryCache& cache : caches_) {
        if (!cache.Changed)
            continue;
        // A cache whose write fails stays Changed, so a later Save tries it again.
        if (cache.File && Written(*cache.File, cache.Records))
            cache.Changed = false;
        else
            unwritten.push_back(cache.Library);
    }
    return unwritten;
}

} // namespace qx
