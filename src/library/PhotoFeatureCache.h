#pragma once

#include "library/PhotoMeasure.h"
#include "library/PhotoStamp.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx {

// One library's measured photos, each under its full path with the stamp
// of the file it was measured from. A record serves only the very file it
// was made from: same path, size and modification time; and, when the photo
// had transparent pixels laid on a ground, the same ground.
//
// On disk (little-endian): the magic "QXPHFEAT", a 32-bit version, a 32-bit
// record count and a 64-bit FNV-1a checksum of the records; then per record
// the path's byte length (32-bit) and bytes, the size (64-bit), the
// modification time (signed 64-bit nanoseconds), the content fingerprint
// (64-bit), a flag byte (bit 0
// readable, bit 1 laid on ground), the ground (32-bit ARGB) and the 86
// feature words; a record of a photo the decoder refused ends with the
// decoder's sentence, its byte length (32-bit) and bytes. Records are
// written in path order.
class PhotoFeatureCache {
public:
    // Raised whenever a photo would be measured differently or its records
    // change, so older caches are rebuilt instead of trusted.
    static constexpr std::uint32_t kVersion = 4;
    // Longer paths are not cached: no file system takes them.
    static constexpr std::size_t kMaxPathBytes = 32768;

    // The record of `path` when it was made from a file of this stamp and
    // serves this ground; nullptr otherwise. The pointer lives until the
    // cache next changes.
    const TMeasuredPhoto* Find(const std::string& path, const TPhotoStamp& stamp, std::uint32_t ground) const;
    // Adds or replaces the record of `path`; a path too long is not kept.
    void Store(const std::string& path, const TPhotoStamp& stamp, const TMeasuredPhoto& photo);
    // Drops every record whose path `keep` refuses; returns how many went.
    int Retain(const std::function<bool(const std::string& path)>& keep);
    int RecordCount() const { return static_cast<int>(records_.size()); }
    // Whether the record of `path`, whatever file it was made from, says
    // the photo could not be read: a listing's cheap count, without a look
    // at the file.
    bool RemembersUnreadable(const std::string& path) const;
    // How many records say their photo could not be read.
    int UnreadableCount() const;

    std::vector<std::uint8_t> ToBytes() const;
    // Reads what ToBytes wrote. Checks every count and length against the
    // bytes left before it allocates; throws QuiltixError naming `file` for
    // a foreign, damaged or truncated cache.
    static PhotoFeatureCache FromBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

private:
    struct TRecord {
        TPhotoStamp Stamp;
        TMeasuredPhoto Photo;
    };
    std::unordered_map<std::string, TRecord> records_;
};

} // namespace qx
