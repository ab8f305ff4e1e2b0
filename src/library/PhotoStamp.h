#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace qx {

// What tells a photo file's version apart: its size in bytes, its
// modification time in nanoseconds since the epoch and a fingerprint of its
// content (a hash of its first and last blocks), so a photo edited in place
// with its size and time kept is still seen to have changed.
struct TPhotoStamp {
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;
    std::uint64_t Content = 0;

    bool operator==(const TPhotoStamp&) const = default;
};

// The bytes at each end of a file that its fingerprint covers.
inline constexpr std::size_t kFingerprintBlockBytes = 4096;

// The stamp of a regular file (symbolic links followed); nullopt when the
// file does not exist, is no regular file or cannot be read. One stat()
// and at most two reads of a block.
std::optional<TPhotoStamp> ReadPhotoStamp(const std::filesystem::path& file);

} // namespace qx
