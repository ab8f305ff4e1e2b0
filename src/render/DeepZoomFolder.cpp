/*
 * Guards and swaps the folder a Deep Zoom export is written to. The constructor refuses a folder
 * with foreign entries, clears hidden leftovers of an interrupted export and makes a fresh
 * building folder. The caller writes all six owned names into that folder, then Commit moves any
 * earlier export aside and the new one in. Without Commit, the destructor removes the building
 * folder.
 */
#include "render/DeepZoomFolder.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBuildingName = ".quiltix-deep-zoom-building";
constexpr const char* kPreviousName = ".quiltix-deep-zoom-previous";

bool Owned(const std::string& name)
{
    return std::any_of(kDeepZoomOwnedNames.begin(), kDeepZoomOwnedNames.end(),
                       [&](const char* owned) { return name == owned; });
}

// The first entry that is not the export's own, or "" when there is none.
// An export made before the marker existed holds exactly its five files.
std::string ForeignEntry(const fs::path& folder)
{
    std::error_code ec;
    const bool marked = fs::exists(folder / kDeepZoomMarkerName, ec);
    std::string firstOwned;
    int owned = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The hidden building and previous folders that an interrupted export may leave are
        // neither foreign nor counted.
        if (name == kBuildingName || name == kPreviousName)
            continue;
        if (!Owned(name))
            return name;
        if (firstOwned.empty())
            firstOwned = name;
        ++owned;
    }
    if (ec)
        throw QuiltixError("The folder " + QuotedPath(folder) + " cannot be read for the Deep Zoom image: " +
                           ec.message() + ".");
    // Six owned names less the marker gives 5. A folder holding only "index.html" and no marker
    // has one owned entry, neither 0 nor 5, so it is refused and "index.html" is named.
    const int unmarkedExport = static_cast<int>(kDeepZoomOwnedNames.size()) - 1;
    if (marked || owned == 0 || owned == unmarkedExport)
        return {};
    return firstOwned;
}

void MakeFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw QuiltixError("The folder " + QuotedPath(folder) + " cannot be made for the Deep Zoom image" +
                           (ec ? ": " + ec.message() : std::string()) + ".");
}

void RemoveLeftOvers(const fs::path& folder)
{
    std::error_code ignored;
    fs::remove_all(folder / kBuildingName, ignored);
    fs::remove_all(folder / kPreviousName, ignored);
}

void Move(const fs::path& from, const fs::path& to, const fs::path& folder)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw QuiltixError("The Deep Zoom image in " + QuotedPath(folder) + " cannot be put in place: " +
                           ec.message() + ".");
}

} // namespace

DeepZoomFolder::DeepZoomFolder(const fs::path& folder) : folder_(folder), building_(folder / kBuildingName)
{
    MakeFolder(folder_);
    // The check comes before RemoveLeftOvers, so a refused folder is left untouched.
    const std::string foreign = ForeignEntry(folder_);
    if (!foreign.empty())
        throw QuiltixError("The folder " + QuotedPath(folder_) + " holds \"" + foreign +
                           "\" and other files that no Deep Zoom export wrote; choose an empty or new folder, "
                           "or the folder of an earlier export.");
    // Removing a building folder left by an interrupted export lets create_directory start from an
    // empty one.
    RemoveLeftOvers(folder_);
    std::error_code ec;
    fs::create_directory(building_, ec);
    if (ec)
        throw QuiltixError("The Deep Zoom image cannot be written into the folder " + QuotedPath(folder_) + ": " +
                           ec.message() + ".");
}

DeepZoomFolder::~DeepZoomFolder()
{
    if (!committed_) {
        std::error_code ignored;
        fs::remove_all(building_, ignored);
    }
}

void DeepZoomFolder::Commit()
{
    // The marker goes into the building folder so it moves in with the rest, which lets the next
    // export recognise this folder.
    WriteFileAtomically(building_ / kDeepZoomMarkerName,
                        std::string_view("This folder holds a Deep Zoom image; a new export replaces it.\n"));
    const fs::path previous = folder_ / kPreviousName;
    std::error_code ec;
    fs::create_directory(previous, ec);
    // Moving the earlier export aside first frees each name for the rename below; a name the
    // folder lacks is skipped.
    for (const char* name : kDeepZoomOwnedNames)
        if (fs::exists(folder_ / name, ec))
            Move(folder_ / name, previous / name, folder_);
    // All six names must exist in the building folder. A failed move throws with committed_ still
    // false, so the destructor removes what is left of the building folder.
    for (const char* name : kDeepZoomOwnedNames)
        Move(building_ / name, folder_ / name, folder_);
    committed_ = true;
    // Deletes the earlier export that was moved aside, together with the now empty building
    // folder.
    RemoveLeftOvers(folder_);
}

} // namespace qx
