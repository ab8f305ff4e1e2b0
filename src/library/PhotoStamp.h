#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace qx {

// What tells a photo file's version apart without reading it: its size in
// bytes and its modification time in nanoseconds since the epoch.
struct TPhotoStamp {
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;

    bool operator==(const TPhotoStamp&) const = default;
};

// The stamp of a regular file (symbolic links followed); nullopt when the
// file does not exist or is no regular file. One system call.
std::optional<TPhotoStamp> ReadPhotoStamp(const std::filesystem::path& file);

} // namespace qx
