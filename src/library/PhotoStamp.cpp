#include "library/PhotoStamp.h"

#include <sys/stat.h>

namespace qx {

std::optional<TPhotoStamp> ReadPhotoStamp(const std::filesystem::path& file)
{
    // One stat() gives both fields; the library's filesystem calls would
    // take two for every photo of a library of thousands.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return TPhotoStamp{static_cast<std::uint64_t>(status.st_size),
                       static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

} // namespace qx
