#include "library/LibraryTable.h"

#include "common/QuiltixError.h"
#include "library/CellGrid.h"
#include "library/LibraryConfig.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

std::optional<int> CountListedPhotos(const TPhotoLibState& state, const fs::path& folder)
{
    TPhotoLibState reading = state;
    CellGrid grid;
    try {
        LoadLibraryPhotoList(reading, {folder}, 0, grid);
    } catch (const QuiltixError&) {
        return std::nullopt;
    }
    return reading.LibraryPhotoCount;
}

} // namespace

std::vector<TLibraryEntry> DescribeLibraries(const TPhotoLibState& state, int kindFilter)
{
    std::vector<fs::path> folders;
    ListLibraries(state, folders, kindFilter);
    std::vector<TLibraryEntry> entries;
    for (const fs::path& folder : folders) {
        TLibraryEntry entry;
        entry.Name = PhotoDisplayName(folder);
        entry.Kind = LibraryKind(folder / LibraryConfigFileName);
        entry.PhotoCount = CountListedPhotos(state, folder);
        entry.Folder = folder;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string PhotoCountCell(const TLibraryEntry& entry)
{
    return entry.PhotoCount ? std::to_string(*entry.PhotoCount) : "unreadable list";
}

} // namespace qx
