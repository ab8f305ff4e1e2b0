/*
 * Passes each input through the WebP size reader, then the decoder at 16 x 16, then the decoder at
 * 1 << 30 x 1 << 30.
 */
#include "FuzzInput.h"

#include "imaging/WebpCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadWebpSize(bytes, "fuzz.webp");
        qx::DecodeWebp(bytes, "fuzz.webp", 16, 16);
        qx::DecodeWebp(bytes, "fuzz.webp", 1 << 30, 1 << 30);
    });
}
