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
    std::optional<int> PhotoCount; // the photos its list names; nullopt when the list cannot be read
    std::filesystem::path Folder;  // the library's own folder
};

// Every library ListLibraries lists for kindFilter, counted from its photo
// list rather than from the count its settings state, which its maker may
// have left out or which may be stale.
std::vector<TLibraryEntry> DescribeLibraries(const TPhotoLibState& state, int kindFilter);

// "12", or "unreadable list" when the list cannot be read.
std::string PhotoCountCell(const TLibraryEntry& entry);

} // namespace qx
