/*
 * Removes a library that may be changed: it renames the folder to a hidden name and then deletes
 * the hidden folder, holding the library's lock across both steps.
 */
#include "library/LibraryRemoval.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "library/LibraryLock.h"
#include "library/LibraryLookup.h"

#include <system_error>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

fs::path RemovePhotoLibrary(const TPhotoLibState& state, const std::string& name)
{
    const fs::path folder = ChangeableLibrary(state, name);
    // The name starts with a dot and ends in the process id, as ".beta.removing-4211" for library
    // beta, so two processes removing it at once do not collide.
    const fs::path hidden = folder.parent_path() / ("." + name + ".removing-" + std::to_string(::getpid()));
    // A job still adding to the library finishes first.
    const LibraryLock lock(folder, {});
    std::error_code ec;
    // The rename takes the library off the lists in one step; the lock file inside moves along
    // with the folder.
    fs::rename(folder, hidden, ec);
    if (ec)
        throw QuiltixError("The photo library folder " + QuotedPath(folder) + " cannot be removed: " + ec.message() +
                           ".");
    fs::remove_all(hidden, ec);
    // After a failed delete the library is already unlisted, and the error names the hidden folder
    // left behind.
    if (ec)
        throw QuiltixError("The photo library \"" + name + "\" is no longer listed, but some of its files in " +
                           QuotedPath(hidden) + " could not be removed: " + ec.message() + ".");
    return folder;
}

} // namespace qx
