/*
 * Checks the photo library names given on the command line against the list a mode's panel would
 * show, and gathers the user's own photo files. Library folders are matched by their
 * PhotoDisplayName. An unknown name throws a QuiltixError that lists the libraries the mode does
 * know; for the tile mode, the message also says when the name is an ordinary photo library rather
 * than a tile library. Own photos come from an optional list file followed by files and folders in
 * the order given.
 */
#include "cli/CellPhotoChoice.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "library/LibraryConfig.h"
#include "library/LibraryLookup.h"
#include "library/PhotoLibrary.h"
#include "panels/OwnPhotoListFile.h"
#include "panels/PhotoFolderScan.h"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace qx::cli {

namespace fs = std::filesystem;

namespace {

// True when the library's display name is one of the names given.
bool Named(const std::vector<std::string>& names, const fs::path& library)
{
    return std::find(names.begin(), names.end(), PhotoDisplayName(library)) != names.end();
}

bool Lists(const std::vector<fs::path>& libraries, const std::string& name)
{
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const fs::path& library) { return PhotoDisplayName(library) == name; });
}

[[noreturn]] void RefuseLibrary(const TPhotoLibState& photoLibs, const std::string& name,
                                const std::vector<fs::path>& offered, TPanelKind mode)
{
    const bool tile = mode == TPanelKind::Tile;
    std::vector<fs::path> all;
    // The unfiltered list, which is the same argument non-tile modes use, lets the tile mode tell
    // a photo library apart from a name that does not exist at all.
    ListLibraries(photoLibs, all, -1);
    const std::string plural = tile ? "tile libraries" : "photo libraries";
    // For example, in tile mode a name that exists only as a photo library gets "is not a tile
    // library"; in any other case the roots searched are named.
    const std::string problem =
        tile && Lists(all, name)
            ? "The photo library \"" + name + "\" is not a tile library (kind " + std::to_string(TileLibraryKind) + ")"
            : "The " + std::string(tile ? "tile" : "photo") + " library \"" + name + "\" does not exist in " +
                  LibraryRootsText(photoLibs);
    throw QuiltixError(problem + "; " +
                       (offered.empty() ? "there are no " + plural + "." : "the known " + plural + " are " +
                                                                                 LibraryNameList(offered) + "."));
}

fs::path AbsolutePath(const std::string& path)
{
    return fs::absolute(fs::path(path)).lexically_normal();
}

} // namespace

std::vector<fs::path> CheckedLibraries(const TPhotoLibState& photoLibs, const std::vector<std::string>& names,
                                       TPanelKind mode)
{
    std::vector<fs::path> offered;
    ListLibraries(photoLibs, offered, mode == TPanelKind::Tile ? TileLibraryKind : -1);
    // Every name is checked before anything is copied; the first unknown name throws.
    for (const std::string& name : names)
        if (!Lists(offered, name))
            RefuseLibrary(photoLibs, name, offered, mode);
    std::vector<fs::path> checked;
    // Filtering the offered list keeps its order, and a name given twice still yields one folder.
    std::copy_if(offered.begin(), offered.end(), std::back_inserter(checked),
                 [&](const fs::path& library) { return Named(names, library); });
    return checked;
}

std::vector<std::string> OwnPhotos(const std::string& photoListFile, const std::vector<std::string>& photos,
                                   bool recursive)
{
    std::vector<std::string> own;
    std::error_code ec;
    // An empty list file name means there is no list file; its photos go first, ahead of --photos.
    if (!photoListFile.empty()) {
        if (!fs::is_regular_file(photoListFile, ec))
            throw QuiltixError("The photo list " + QuotedPath(photoListFile) + " does not exist.");
        own = ReadOwnPhotoList(photoListFile);
    }
    for (const std::string& photo : photos) {
        const fs::path path = AbsolutePath(photo);
        // The error codes are ignored, so a path whose status cannot be read ends in the "does not
        // exist" throw.
        if (fs::is_directory(path, ec)) {
            // AppendPhotoFolder appends to own; a non-empty note about left-out files goes to
            // stderr, and the run continues.
            const std::string note = LeftOutOfFolderNote(path, AppendPhotoFolder(path, recursive, own));
            if (!note.empty())
                std::cerr << note << "\n";
        } else if (fs::is_regular_file(path, ec)) {
            // A single file is stored as its absolute, lexically normalised path.
            own.push_back(path.string());
        } else {
            throw QuiltixError("The photo " + QuotedPath(photo) + " does not exist.");
        }
    }
    return own;
}

} // namespace qx::cli
