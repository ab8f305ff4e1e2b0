/*
 * Takes a non-blocking exclusive flock on "render.lock" in the project folder when constructed.
 * Destruction closes the descriptor, which releases the lock.
 */
#include "project/ProjectLock.h"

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

ProjectLock::ProjectLock(const fs::path& projectFolder)
{
    const fs::path file = projectFolder / kProjectLockFileName;
    // O_CREAT makes the file on first use. O_CLOEXEC keeps child processes from inheriting the
    // descriptor and with it the lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw QuiltixError("The lock file " + QuotedPath(file) + " cannot be made: " + std::strerror(errno) + ".");
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        throw QuiltixError("The project in " + QuotedPath(projectFolder) +
                           " is being rendered by another job; wait until it has finished.");
    }
}

ProjectLock::~ProjectLock()
{
    ::close(fd_);
}

} // namespace qx
