#pragma once

#include "library/PhotoLibrary.h"

#include <filesystem>
#include <string>

namespace qx {

// Removes the folder of the library `name` (see ChangeableLibrary for the
// libraries refused) with everything in it: its list, its settings and the
// copies of a library of copies. Photos a list names in other folders stay.
// The folder is first renamed to a hidden one, which no library list shows,
// so a removal cut short never leaves half a library listed. Returns the
// folder removed; throws QuiltixError naming it when it cannot be removed.
std::filesystem::path RemovePhotoLibrary(const TPhotoLibState& state, const std::string& name);

} // namespace qx
