/*
 * Scans the photo libraries folder for work folders whose names carry ".building-" or ".removing-"
 * followed by a process number, and deletes each one whose process the system reports as gone. An
 * error while listing the folder ends the scan quietly, and an error on a single entry skips that
 * entry.
 */
#include "library/StaleWorkFolders.h"

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

namespace {

// The process number of a work folder's name, when it is one.
std::optional<pid_t> WorkFolderProcess(std::string_view name)
{
    if (!name.starts_with('.'))
        return std::nullopt;
    for (std::string_view tag : {".building-", ".removing-"}) {
        const std::size_t at = name.rfind(tag);
        // A tag at position 0 leaves no library name before it, so such a name is not taken as a
        // work folder.
        if (at == std::string_view::npos || at == 0)
            continue;
        const std::string_view digits = name.substr(at + tag.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return static_cast<pid_t>(std::stol(std::string(digits)));
    }
    return std::nullopt;
}

bool ProcessEnded(pid_t pid)
{
    // Signal 0 only tests whether the process exists; only ESRCH counts as ended, so a process
    // that is refused (EPERM) is left as running.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void RemoveStaleWorkFolders(const fs::path& photoLibsFolder)
{
    std::error_code ec;
    for (fs::directory_iterator it(photoLibsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        const std::optional<pid_t> pid = WorkFolderProcess(it->path().filename().string());
        if (pid && it->is_directory(ignored) && ProcessEnded(*pid))
            fs::remove_all(it->path(), ignored);
    }
}

} // namespace qx
