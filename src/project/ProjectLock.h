#pragma once

#include <filesystem>

namespace qx {

// The lock file a render job holds in its project folder.
inline constexpr const char* kProjectLockFileName = "render.lock";

// Holds an advisory lock on a project folder for the lifetime of the object,
// so two jobs never write one project at once. The system drops the lock
// when the process ends, crash included; the lock file itself stays.
class ProjectLock {
public:
    // Throws QuiltixError naming the folder when another job holds its lock
    // or the lock file cannot be made.
    explicit ProjectLock(const std::filesystem::path& projectFolder);
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace qx
