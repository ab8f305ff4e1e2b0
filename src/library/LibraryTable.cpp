#include "library/LibraryTable.h"

#include "common/QuiltixError.h"
#include "library/LibraryConfig.h"
#include "library/LibraryFeatureCaches.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

TLibraryEntry Describe(const TPhotoLibState& state, const fs::path& folder)
{
    TLibraryEntry entry;
    entry.Name = PhotoDisplayName(folder);
    entry.Folder = folder;
    TPhotoLibState reading = state;
    try {
        entry.Kind = LibraryKind(folder / LibraryConfigFileName);
        const std::vector<fs::path> listed = LibraryPhotoPaths(reading, {folder}, 0);
        entry.PhotoCount = CountGoodPhotos(folder, listed);
        entry.Unreadable = static_cast<int>(listed.size()) - *entry.PhotoCount;
    } catch (const QuiltixError&) {
        entry.PhotoCount = std::nullopt;
    }
    return entry;
}

} // namespace

std::vector<TLibraryEntry> DescribeLibraries(const TPhotoLibState& state, int kindFilter)
{
    std::vector<fs::path> folders;
    ListLibraries(state, folders, kindFilter);
    std::vector<TLibraryEntry> entries;
    for (const fs::path& folder : folders)
        entries.push_back(Describe(state, folder));
    return entries;
}

int CountGoodPhotos(const fs::path& libraryFolder, const std::vector<fs::path>& listed,
                    const TFeatureCachePlacer& placer)
{
    const std::optional<fs::path> file = FeatureCacheFile(libraryFolder, placer);
    if (!file)
        return static_cast<int>(listed.size());
    const PhotoFeatureCache cache = LoadFeatureCache(*file);
    int good = 0;
    for (const fs::path& photo : listed)
        good += cache.RemembersUnreadable(FeatureCacheKey(photo)) ? 0 : 1;
    return good;
}

int CountGoodPhotos(const TPhotoLibState& state, const fs::path& libraryFolder)
{
    TPhotoLibState reading = state;
    return CountGoodPhotos(libraryFolder, LibraryPhotoPaths(reading, {libraryFolder}, 0));
}

int RememberedUnreadablePhotos(const fs::path& libraryFolder, const TFeatureCachePlacer& placer)
{
    const std::optional<fs::path> file = FeatureCacheFile(libraryFolder, placer);
    return file ? LoadFeatureCache(*file).UnreadableCount() : 0;
}

std::string PhotoCountCell(const TLibraryEntry& entry)
{
    return entry.PhotoCount ? std::to_string(*entry.PhotoCount) : "unreadable";
}

} // namespace qx
