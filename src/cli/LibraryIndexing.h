#pragma once

#include "library/LibraryCacheUpdate.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qx::cli {

// Brings the feature cache of the library in `folder` up to date, with a
// progress bar on stderr when it is a terminal and the decoder's sentences
// for refused photos on stderr. Ctrl-C stops it at the next photo, keeping
// what was finished, and gives nullopt.
std::optional<TLibraryCacheUpdate> IndexLibrary(const TPhotoLibState& state, const std::filesystem::path& folder);

// Library "NAME": 5000 photos, 12 indexed now, 4988 from the cache, 3 no
// longer exist.
std::string CacheUpdateSummary(const std::string& name, const TLibraryCacheUpdate& update);

} // namespace qx::cli
