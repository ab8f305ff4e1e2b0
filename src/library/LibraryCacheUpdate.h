#pragma once

#include "library/FeatureCacheFile.h"
#include "library/PhotoLibrary.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qx {

class RenderReporter;

struct TLibraryCacheUpdate {
    int PhotoCount = 0; // the photos the library lists
    int Indexed = 0;    // decoded now
    int FromCache = 0;
    int Vanished = 0;     // listed photos whose files no longer exist
    int Undecodable = 0;  // photos the decoder refused, now or when last indexed
    std::vector<std::string> Notes; // the decoder's sentence for each of those
    bool Written = true;  // false: the cache could not be written

    // The photos of the library that can be used: those decoded now and
    // those taken from the cache.
    int GoodPhotos() const { return Indexed + FromCache; }
};

// Brings the feature cache of the library in `folder` up to date with its
// photo list: drops the records of photos the list no longer holds or whose
// files are gone, decodes new and changed photos (on all cores, reporting
// " Done Images:i/N" and the progress as the index build does; transparent
// pixels laid on `ground`, an ARGB pixel word) and writes the cache. A
// photo the decoder refuses is noted and left out of the cache. An
// exception from the reporter (a stop) ends the work at the next photo; the
// cache is written with what was finished and the exception rethrown.
// Throws QuiltixError for a photo list that cannot be read. `full` forgets
// the cache first, so every photo is decoded again.
TLibraryCacheUpdate UpdateLibraryCache(const TPhotoLibState& state, const std::filesystem::path& folder,
                                       std::uint32_t ground, RenderReporter& reporter,
                                       const TFeatureCachePlacer& placer = {}, bool full = false);

} // namespace qx
