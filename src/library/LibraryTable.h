#pragma once

#include "library/FeatureCacheFile.h"
#include "library/PhotoLibrary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// One library as the user sees it.
struct TLibraryEntry {
    std::string Name;              // the folder name
    int Kind = 0;                  // coltype
    // The good photos its list names: all but those its feature cache
    // remembers as unreadable; nullopt when its files cannot be read.
    std::optional<int> PhotoCount;
    int Unreadable = 0; // the listed photos the cache remembers as unreadable
    std::filesystem::path Folder;  // the library's own folder
};

// Every library ListLibraries lists for kindFilter, counted from its photo
// list rather than from the count its settings state, which its maker may
// have left out or which may be stale. A library whose settings or list
// cannot be read is listed as one of photos without a count, so one broken
// library never hides the others.
std::vector<TLibraryEntry> DescribeLibraries(const TPhotoLibState& state, int kindFilter);

// How many of the library's listed photos are good: all but those its
// feature cache remembers as unreadable. The records are looked up by path
// alone, so counting reads no photo; one changed since it was refused is
// counted again once it has been indexed.
int CountGoodPhotos(const std::filesystem::path& libraryFolder, const std::vector<std::filesystem::path>& listed,
                    const TFeatureCachePlacer& placer = {});
// The same for the photos the library's list names now.
int CountGoodPhotos(const TPhotoLibState& state, const std::filesystem::path& libraryFolder);
// How many photos the library's feature cache remembers as unreadable,
// read from the cache alone: what a count taken from the library's
// settings leaves out to be a count of good photos.
int RememberedUnreadablePhotos(const std::filesystem::path& libraryFolder, const TFeatureCachePlacer& placer = {});

// "12", or "unreadable" when the library's files cannot be read.
std::string PhotoCountCell(const TLibraryEntry& entry);

} // namespace qx
