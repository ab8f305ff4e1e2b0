#include "FuzzInput.h"

#include "library/PhotoFeatureCache.h"

#include <cstdlib>
#include <vector>

namespace {

// The checksum stops nearly every mutation at the door; the input is also
// read with its checksum made right, so the record checks behind it get
// their share.
std::vector<std::uint8_t> Resealed(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() < 24)
        return bytes;
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 24; i < bytes.size(); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    for (int i = 0; i < 8; ++i)
        bytes[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
    return bytes;
}

// A cache the reader accepts must write bytes it reads back to the same
// cache.
void ReadAndRewrite(std::span<const std::uint8_t> bytes)
{
    qx::fuzz::Refusable([&] {
        const qx::PhotoFeatureCache cache = qx::PhotoFeatureCache::FromBytes(bytes, "photofeatures.cache");
        const std::vector<std::uint8_t> written = cache.ToBytes();
        if (qx::PhotoFeatureCache::FromBytes(written, "photofeatures.cache").ToBytes() != written)
            std::abort();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAndRewrite(qx::fuzz::Bytes(data, size));
    ReadAndRewrite(Resealed(data, size));
    return 0;
}
