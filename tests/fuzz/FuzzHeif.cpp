/*
 * Runs the HEIF size reader and the decoder at 16 x 16 and at 1 << 30 x 1 << 30. The cover decoder
 * runs in its own Refusable, so a refusal in the first block does not skip it.
 */
#include "FuzzInput.h"

#include "imaging/HeifCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadHeifSize(bytes, "fuzz.heic");
        qx::DecodeHeif(bytes, "fuzz.heic", 16, 16);
        qx::DecodeHeif(bytes, "fuzz.heic", 1 << 30, 1 << 30);
    });
    return qx::fuzz::Refusable(
        [&] { qx::DecodeHeifToCover(qx::fuzz::Bytes(data, size), "fuzz.heic", 16, 16, 0xFFFFFFFFu); });
}
