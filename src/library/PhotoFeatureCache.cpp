#include "library/PhotoFeatureCache.h"

#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qx {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'Q', 'X', 'P', 'H', 'F', 'E', 'A', 'T'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 4 + 8;
// Everything of a record but its path's bytes.
constexpr std::size_t kFixedRecordBytes = 4 + 8 + 8 + 8 + 1 + 4 + 4 * TTileFeature::kWordCount;

constexpr std::uint8_t kReadableFlag = 1;
constexpr std::uint8_t kLaidOnGroundFlag = 2;
// A decoder's sentence longer than this is cut; a sentence naming a path
// of kMaxPathBytes stays whole.
constexpr std::size_t kMaxRefusalBytes = 2 * PhotoFeatureCache::kMaxPathBytes;

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

void WriteU64(ByteWriter& out, std::uint64_t v)
{
    out.U32(static_cast<std::uint32_t>(v));
    out.U32(static_cast<std::uint32_t>(v >> 32));
}

std::uint64_t ReadU64(ByteReader& in)
{
    const std::uint64_t low = in.U32();
    return low | (static_cast<std::uint64_t>(in.U32()) << 32);
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& problem)
{
    throw QuiltixError("The photo feature cache " + QuotedPath(file) + " " + problem);
}

} // namespace

const TMeasuredPhoto* PhotoFeatureCache::Find(const std::string& path, const TPhotoStamp& stamp,
                                              std::uint32_t ground) const
{
    const auto found = records_.find(path);
    if (found == records_.end() || found->second.Stamp != stamp)
        return nullptr;
    const TMeasuredPhoto& photo = found->second.Photo;
    if (photo.LaidOnGround && photo.Ground != ground)
        return nullptr;
    return &photo;
}

void PhotoFeatureCache::Store(const std::string& path, const TPhotoStamp& stamp, const TMeasuredPhoto& photo)
{
    if (path.size() <= kMaxPathBytes)
        records_.insert_or_assign(path, TRecord{stamp, photo});
}

bool PhotoFeatureCache::RemembersUnreadable(const std::string& path) const
{
    const auto found = records_.find(path);
    return found != records_.end() && !found->second.Photo.Readable;
}

int PhotoFeatureCache::UnreadableCount() const
{
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [](const auto& record) { return !record.second.Photo.Readable; }));
}

int PhotoFeatureCache::Retain(const std::function<bool(const std::string& path)>& keep)
{
    return static_cast<int>(std::erase_if(records_, [&](const auto& record) { return !keep(record.first); }));
}

std::vector<std::uint8_t> PhotoFeatureCache::ToBytes() const
{
    std::vector<const decltype(records_)::value_type*> sorted;
    sorted.reserve(records_.size());
    for (const auto& record : records_)
        sorted.push_back(&record);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

    ByteWriter body;
    for (const auto* record : sorted) {
        const std::string& path = record->first;
        const TRecord& r = record->second;
        body.U32(static_cast<std::uint32_t>(path.size()));
        body.Bytes({reinterpret_cast<const std::uint8_t*>(path.data()), path.size()});
        WriteU64(body, r.Stamp.Size);
        WriteU64(body, static_cast<std::uint64_t>(r.Stamp.Modified));
        WriteU64(body, r.Stamp.Content);
        body.U8(static_cast<std::uint8_t>((r.Photo.Readable ? kReadableFlag : 0) |
                                          (r.Photo.LaidOnGround ? kLaidOnGroundFlag : 0)));
        body.U32(r.Photo.Ground);
        for (std::uint32_t word : r.Photo.Feature.Words)
            body.U32(word);
        if (!r.Photo.Readable) {
            const std::string_view refusal = std::string_view(r.Photo.Refusal).substr(0, kMaxRefusalBytes);
            body.U32(static_cast<std::uint32_t>(refusal.size()));
            body.Bytes({reinterpret_cast<const std::uint8_t*>(refusal.data()), refusal.size()});
        }
    }

    ByteWriter out;
    out.Bytes(kMagic);
    out.U32(kVersion);
    out.U32(static_cast<std::uint32_t>(sorted.size()));
    WriteU64(out, Fnv1a(body.Data()));
    out.Bytes(body.Data());
    return std::move(out.Data());
}

PhotoFeatureCache PhotoFeatureCache::FromBytes(std::span<const std::uint8_t> bytes, const std::filesystem::path& file)
{
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        Refuse(file, "is no photo feature cache.");
    ByteReader in(bytes);
    in.Skip(kMagic.size());
    const std::uint32_t version = in.U32();
    if (version != kVersion)
        Refuse(file, "has version " + std::to_string(version) + "; this program reads version " +
                         std::to_string(kVersion) + ".");
    const std::uint32_t count = in.U32();
    const std::uint64_t checksum = ReadU64(in);
    if (count > in.Remaining() / kFixedRecordBytes)
        Refuse(file, "claims " + std::to_string(count) + " photos, more than its " +
                         std::to_string(bytes.size()) + " bytes can hold.");
    if (Fnv1a(bytes.subspan(kHeaderBytes)) != checksum)
        Refuse(file, "is damaged: its checksum does not match its records.");

    PhotoFeatureCache cache;
    cache.records_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = in.U32();
        if (length == 0 || length > kMaxPathBytes || in.Remaining() < std::size_t{length} + kFixedRecordBytes - 4)
            Refuse(file, "is damaged: record " + std::to_string(i + 1) + " has a path of " +
                             std::to_string(length) + " bytes.");
        const auto pathBytes = in.Bytes(length);
        std::string path(reinterpret_cast<const char*>(pathBytes.data()), pathBytes.size());
        TRecord r;
        r.Stamp.Size = ReadU64(in);
        r.Stamp.Modified = static_cast<std::int64_t>(ReadU64(in));
        r.Stamp.Content = ReadU64(in);
        const std::uint8_t flags = in.U8();
        if ((flags & ~(kReadableFlag | kLaidOnGroundFlag)) != 0)
            Refuse(file, "is damaged: record " + std::to_string(i + 1) + " has unknown flags.");
        r.Photo.Readable = (flags & kReadableFlag) != 0;
        r.Photo.LaidOnGround = (flags & kLaidOnGroundFlag) != 0;
        r.Photo.Ground = in.U32();
        for (std::uint32_t& word : r.Photo.Feature.Words)
            word = in.U32();
        if (!r.Photo.Readable) {
            const std::uint32_t refusal = in.U32();
            if (in.Overrun() || refusal > kMaxRefusalBytes || in.Remaining() < refusal)
                Refuse(file, "is damaged: record " + std::to_string(i + 1) + " ends before its reason.");
            const auto text = in.Bytes(refusal);
            r.Photo.Refusal.assign(reinterpret_cast<const char*>(text.data()), text.size());
        }
        if (!cache.records_.emplace(std::move(path), r).second)
            Refuse(file, "is damaged: record " + std::to_string(i + 1) + " repeats a photo.");
    }
    if (in.Remaining() != 0)
        Refuse(file, "is damaged: " + std::to_string(in.Remaining()) + " bytes follow its last record.");
    return cache;
}

} // namespace qx
