#include "FuzzInput.h"

#include "imaging/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadPngSize(bytes, "fuzz.png");
        qx::DecodePng(bytes, "fuzz.png");
    });
    // Apart, so a file refused halfway still reaches the row-by-row reading.
    return qx::fuzz::Refusable(
        [&] { qx::DecodePngToCover(qx::fuzz::Bytes(data, size), "fuzz.png", 16, 16, 0xFFFFFFFFu); });
}
