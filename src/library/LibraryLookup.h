#pragma once

#include "library/PhotoLibrary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qx {

// The folder of the library `name` among those ListLibraries lists. Throws
// QuiltixError, naming the library and the known libraries, for a name that
// is not listed or whose folder holds no "libcfg.cfg".
std::filesystem::path FindLibrary(const TPhotoLibState& state, const std::string& name);

// The folder of the library `name` among those ListLibraries lists, for a
// change the user asked for (adding photos, removing it). Throws
// QuiltixError, naming the library and the known libraries, for a name that
// is not listed or whose folder holds no "libcfg.cfg"; and for a library that
// came with an installed copy, whose files belong to the installation.
std::filesystem::path ChangeableLibrary(const TPhotoLibState& state, const std::string& name);

// "alpha, beta": the folder names of the libraries, in the order given.
std::string LibraryNameList(const std::vector<std::filesystem::path>& libraries);

// The library roots quoted and joined by "or", for sentences that say where
// a library was looked for.
std::string LibraryRootsText(const TPhotoLibState& state);

} // namespace qx
