#include "library/LibraryTable.h"

#include "common/QuiltixError.h"
#include "library/LibraryConfig.h"
#include "library/PhotoListGrid.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

TLibraryEntry Describe(const TPhotoLibState& state, const fs::path& folder)
{
    TLibraryEntry entry;
    entry.Name = PhotoDisplayName(folder);
    entry.Folder = folder;
    TPhotoLibState reading = state;
    PhotoListGrid grid;
    try {
        entry.Kind = LibraryKind(folder / LibraryConfigFileName);
        LoadLibraryPhotoList(reading, {folder}, 0, grid);
        entry.PhotoCount = reading.LibraryPhotoCount;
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

std::string PhotoCountCell(const TLibraryEntry& entry)
{
    return entry.PhotoCount ? std::to_string(*entry.PhotoCount) : "unreadable";
}

} // namespace qx
