#pragma once

#include <filesystem>

namespace qx {

// Removes the hidden folders ".NAME.building-PID" and ".NAME.removing-PID"
// that making or removing a library leaves in `photoLibsFolder` when its
// process was killed: those whose process no longer runs. Folders of a
// running process, and anything else, are left alone; so is a folder that
// cannot be removed.
void RemoveStaleWorkFolders(const std::filesystem::path& photoLibsFolder);

} // namespace qx
