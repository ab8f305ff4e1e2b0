#include "FuzzInput.h"

#include "imaging/TiffCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadTiffSize(bytes, "fuzz.tif");
        qx::DecodeTiff(bytes, "fuzz.tif", 16, 16);
        qx::DecodeTiff(bytes, "fuzz.tif", 1 << 30, 1 << 30);
    });
    // Apart, so a file refused halfway still reaches the band-by-band reading.
    return qx::fuzz::Refusable(
        [&] { qx::DecodeTiffToCover(qx::fuzz::Bytes(data, size), "fuzz.tif", 16, 16, 0xFFFFFFFFu); });
}
