#pragma once

#include "common/Environment.h"
#include "library/LibraryConfig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qx {

class PhotoListGrid;

// The program-wide photo library state: the roots of the libraries (the
// shipped ones and the user's own), the library being read at the moment and
// the size of the last list loaded.
struct TPhotoLibState {
    std::filesystem::path PhotoLibsFolder;
    std::filesystem::path UserPhotoLibsFolder; // empty when it cannot be found
    Tlibcfg CurrentLibrary;
    int CurrentLibraryIndex = -1; // position in the caller's library list
    int LibraryPhotoCount = 0;    // photos in the last list loaded into a grid
};

// Points the state at appFolder/PhotoLibs and at the user's PhotoLibs (see
// FindUserDataFolder) and forgets the last list's count.
void InitPhotoLibs(TPhotoLibState& state, const std::filesystem::path& appFolder,
                   const EnvironmentLookup& environment = ProcessEnvironment);

// The folders the libraries are listed from: PhotoLibsFolder, then the
// user's PhotoLibs when it is another folder.
std::vector<std::filesystem::path> LibraryRoots(const TPhotoLibState& state);

// Where a library the user makes goes: the user data folder's PhotoLibs.
// Throws QuiltixError when that folder cannot be found.
std::filesystem::path UserPhotoLibsFolder(const std::filesystem::path& appFolder);

// Appends the full path of every library folder under the library roots, in
// name order so the result does not depend on the file system. A user's
// library hides a shipped one of the same name, as the user's data does
// everywhere on the desktop. kindFilter -1 lists every library, any other
// value only those of that coltype. Hidden folders (a leading dot) are not
// libraries; an unfinished library build lives in one. A missing root lists
// nothing.
void ListLibraries(const TPhotoLibState& state, std::vector<std::filesystem::path>& paths, int kindFilter);

// Empties the grid to the heading row and one empty row, then, when index
// names an entry of libraries whose "filelist.lst" exists, loads that list.
// LibraryPhotoCount becomes the number of the grid's photo rows (rows 1 to
// row count - 2) that hold a name: a row without one is no photo. A
// malformed list throws QuiltixError and leaves the empty grid.
void LoadLibraryPhotoList(TPhotoLibState& state, const std::vector<std::filesystem::path>& libraries, int index,
                          PhotoListGrid& grid);

// The photos a photo list grid holds: its rows 1 to row count - 2 that
// hold a name (the last row closes the list).
int ListedPhotoCount(const PhotoListGrid& grid);

// The current library's Path joined with a relative photo name.
std::filesystem::path ResolvePhotoName(const TPhotoLibState& state, const std::string& name);

// The file name part of a path.
std::string PhotoDisplayName(const std::filesystem::path& path);

// Makes libraries[index] the current library and returns the full path of
// every photo its list names, in list order, leaving out rows without a
// name (unchecked: callers test the image type). An index outside the list gives no photos.
std::vector<std::filesystem::path> LibraryPhotoPaths(TPhotoLibState& state,
                                                     const std::vector<std::filesystem::path>& libraries,
                                                     int index);

} // namespace qx
