#include "FuzzInput.h"

#include "library/PhotoFeatureCache.h"

#include <cstdlib>

// A cache the reader accepts must write back to bytes it reads again to
// the same cache.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const qx::PhotoFeatureCache cache =
            qx::PhotoFeatureCache::FromBytes(qx::fuzz::Bytes(data, size), "photofeatures.cache");
        const std::vector<std::uint8_t> written = cache.ToBytes();
        if (qx::PhotoFeatureCache::FromBytes(written, "photofeatures.cache").ToBytes() != written)
            std::abort();
    });
}
