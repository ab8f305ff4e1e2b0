#pragma once

#include <filesystem>
#include <functional>

namespace qx {

// The lock file the writers of a photo library hold in its folder.
inline constexpr const char* kLibraryLockFileName = "library.lock";

// Holds an advisory lock on a library folder for the lifetime of the object,
// so two jobs changing one library (adding photos, removing it) take turns
// instead of each keeping only its own change. A second writer waits for the
// first; `waiting` is told once when it has to. The system drops the lock
// when the process ends, crash included.
class LibraryLock {
public:
    // Throws QuiltixError naming the folder when the lock file cannot be made.
    LibraryLock(const std::filesystem::path& libraryFolder, const std::function<void()>& waiting);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace qx
