/*
 * Takes an exclusive flock on a lock file in the library folder, first without blocking and then,
 * only if that fails, blocking after telling the caller that it has to wait.
 */
#include "library/LibraryLock.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

LibraryLock::LibraryLock(const fs::path& libraryFolder, const std::function<void()>& waiting)
{
    const fs::path file = libraryFolder / kLibraryLockFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw QuiltixError("The lock file " + QuotedPath(file) + " cannot be made: " + std::strerror(errno) + ".");
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return;
    if (waiting)
        waiting();
    int locked = -1;
    // A signal that interrupts the blocking wait makes it try again; any other error closes the
    // file and throws.
    do
        locked = ::flock(fd_, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd_);
        throw QuiltixError("The lock file " + QuotedPath(file) + " cannot be locked: " + std::strerror(error) + ".");
    }
}

// Closing the descriptor releases the lock this object took.
LibraryLock::~LibraryLock()
{
    ::close(fd_);
}

} // namespace qx
