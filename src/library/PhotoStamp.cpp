#include "library/PhotoStamp.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

void Mix(std::uint64_t& hash, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

bool ReadBlock(int fd, std::uint64_t offset, std::size_t count, std::uint64_t& hash)
{
    std::array<std::uint8_t, kFingerprintBlockBytes> block{};
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, block.data() + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    Mix(hash, block.data(), count);
    return true;
}

// FNV-1a over the first and the last block (the whole file when it is
// shorter than two): edits of a picture nearly always touch its header or
// the end of its data.
std::optional<std::uint64_t> Fingerprint(int fd, std::uint64_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(size, kFingerprintBlockBytes));
    if (!ReadBlock(fd, 0, head, hash))
        return std::nullopt;
    if (size > head) {
        const std::size_t tail =
            static_cast<std::size_t>(std::min<std::uint64_t>(size - head, kFingerprintBlockBytes));
        if (!ReadBlock(fd, size - tail, tail, hash))
            return std::nullopt;
    }
    return hash;
}

} // namespace

std::optional<TPhotoStamp> ReadPhotoStamp(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    // Opened without waiting, so a FIFO among the photos cannot hang the
    // run; fstat() then gives size and time of the very file the
    // fingerprint reads.
    struct stat status {};
    std::optional<TPhotoStamp> stamp;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::uint64_t>(status.st_size);
        if (const std::optional<std::uint64_t> content = Fingerprint(fd, size))
            stamp = TPhotoStamp{size,
                                static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                                    status.st_mtim.tv_nsec,
                                *content};
    }
    ::close(fd);
    return stamp;
}

} // namespace qx
