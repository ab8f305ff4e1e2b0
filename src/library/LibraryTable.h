#pragma once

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
    std::optional<int> PhotoCount; // the photos its list names; nullopt when its files cannot be read
    std::filesystem::path Folder;  // the library's own folder
};

// Every library ListLibraries lists for kindFilter, counted from its photo
// list rather than from the count its settings state, which its maker may
// have left out or which may be stale. A library whose settings or list
// cannot be read is listed as one of photos without a count, so one broken
// library never hides the others.
std::vector<TLibraryEntry> DescribeLibraries(const TPhotoLibState& state, int kindFilter);

// "12", or "unreadable" when the library's files cannot be read.
std::string PhotoCountCell(const TLibraryEntry& entry);

} // namespace qx
