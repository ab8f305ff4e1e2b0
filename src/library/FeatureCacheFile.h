#pragma once

#include "common/Environment.h"
#include "library/PhotoFeatureCache.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace qx {

// The name of a library's feature cache inside the library folder.
inline constexpr const char* FeatureCacheFileName = "photofeatures.cache";

// Whether the process may write into the folder: an existing directory it
// has write access to. Root passes the test on any folder of a writable
// file system.
bool FolderWritable(const std::filesystem::path& folder);

// What decides where a library's cache lives: the environment (for the
// user's cache folder) and the writability test. Tests replace either.
struct TFeatureCachePlacer {
    EnvironmentLookup Environment = ProcessEnvironment;
    std::function<bool(const std::filesystem::path& folder)> MayWrite = FolderWritable;
};

// The library folder's FeatureCacheFileName when the program may write the
// folder and it is no library shipped with an installed copy; otherwise a
// file in the user's cache folder ($XDG_CACHE_HOME/quiltix, an absolute
// XDG_CACHE_HOME, else $HOME/.cache/quiltix) named after the library
// folder's path. nullopt when neither can be had.
std::optional<std::filesystem::path> FeatureCacheFile(const std::filesystem::path& libraryFolder,
                                                      const TFeatureCachePlacer& placer = {});

// The cache the file holds; an empty cache when the file is missing,
// foreign or damaged, so such a cache is rebuilt and never trusted.
PhotoFeatureCache LoadFeatureCache(const std::filesystem::path& file);

// Replaces the file atomically, making its folder first when it is
// missing. Throws QuiltixError naming the file when it cannot be written.
void SaveFeatureCache(const std::filesystem::path& file, const PhotoFeatureCache& cache);

} // namespace qx
