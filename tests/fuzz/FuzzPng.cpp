#include "FuzzInput.h"

#include "imaging/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadPngSize(bytes, "fuzz.png");
        qx::DecodePng(bytes, "fuzz.png");
    });
}
