#pragma once

#include "library/LibraryCacheUpdate.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qx {

class RenderReporter;

// UpdateLibraryCache for the one photo feature ground (PhotoFeatureGround). The watcher's stop request
// ends it at the next photo; the cache keeps what was finished and the
// result is nullopt. Throws QuiltixError for a photo list that cannot be read.
// `full` decodes every photo again, whatever the cache holds.
std::optional<TLibraryCacheUpdate> IndexPhotoLibrary(const TPhotoLibState& state,
                                                     const std::filesystem::path& folder, RenderReporter& watcher,
                                                     bool full = false);

// Library "NAME": 5000 photos, 12 indexed now, 4988 from the cache, 3 no
// longer exist, 2 could not be decoded: the count is of the good photos.
std::string CacheUpdateSummary(const std::string& name, const TLibraryCacheUpdate& update);

// "1 photo", "12 photos".
std::string PhotoCountText(int count);

} // namespace qx
