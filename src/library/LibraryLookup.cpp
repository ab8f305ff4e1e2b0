/*
 * Finds a library folder by its display name among the listed libraries, and words the errors for
 * a name that is missing or not a library. FindLibrary requires the folder to hold the library
 * config file. ChangeableLibrary also refuses libraries shipped with an installed copy.
 * KnownLibraries, LibraryNameList and LibraryRootsText build the lists that those error sentences
 * quote.
 */
#include "library/LibraryLookup.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/UserDataFolder.h"
#include "library/LibraryConfig.h"

#include <algorithm>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

bool HoldsConfig(const fs::path& folder)
{
    // With an error_code, a folder that cannot be checked counts as no library instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(folder / LibraryConfigFileName, ec);
}

std::string KnownLibraries(const std::vector<fs::path>& listed)
{
    std::vector<fs::path> known;
    // Only listed folders that hold a config are named as known libraries.
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(known), HoldsConfig);
    return known.empty() ? "there are no photo libraries." : "the known photo libraries are " +
                                                                  LibraryNameList(known) + ".";
}

// The shipped root of an installed copy is the package's: the user's own
// libraries live elsewhere.
bool IsShippedWithInstallation(const TPhotoLibState& state, const fs::path& folder)
{
    // All three must hold: the program is installed, the folder sits directly in the shipped root,
    // and that root is not also the user's own root.
    return IsInstalledAppFolder(state.PhotoLibsFolder.parent_path()) &&
           folder.parent_path().lexically_normal() == state.PhotoLibsFolder.lexically_normal() &&
           folder.parent_path().lexically_normal() != state.UserPhotoLibsFolder.lexically_normal();
}

[[noreturn]] void RefuseShipped(const TPhotoLibState& state, const std::string& name)
{
    const std::string own = state.UserPhotoLibsFolder.empty()
                                ? "only your own libraries can."
                                : "only your own libraries in " + QuotedPath(state.UserPhotoLibsFolder) + " can.";
    throw QuiltixError("The photo library \"" + name + "\" came with the installed program in " +
                       QuotedPath(state.PhotoLibsFolder) + " and cannot be changed; " + own);
}

} // namespace

fs::path FindLibrary(const TPhotoLibState& state, const std::string& name)
{
    std::vector<fs::path> listed;
    ListLibraries(state, listed, -1);
    // The first listed folder with the name wins, in the order ListLibraries gives.
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const fs::path& folder) { return PhotoDisplayName(folder) == name; });
    if (found == listed.end())
        throw QuiltixError("The photo library \"" + name + "\" does not exist in " + LibraryRootsText(state) + "; " +
                           KnownLibraries(listed));
    // A listed folder without a config is reported as not a library rather than as missing.
    if (!HoldsConfig(*found))
        throw QuiltixError("The folder " + QuotedPath(*found) + " is not a photo library: it holds no " +
                           LibraryConfigFileName + "; " + KnownLibraries(listed));
    return *found;
}

fs::path ChangeableLibrary(const TPhotoLibState& state, const std::string& name)
{
    const fs::path found = FindLibrary(state, name);
    if (IsShippedWithInstallation(state, found))
        RefuseShipped(state, name);
    return found;
}

std::string LibraryNameList(const std::vector<fs::path>& libraries)
{
    std::string list;
    for (const fs::path& library : libraries)
        list += (list.empty() ? "" : ", ") + PhotoDisplayName(library);
    return list;
}

std::string LibraryRootsText(const TPhotoLibState& state)
{
    std::string text;
    for (const fs::path& root : LibraryRoots(state))
        text += (text.empty() ? "" : " or ") + QuotedPath(root);
    return text;
}

} // namespace qx
