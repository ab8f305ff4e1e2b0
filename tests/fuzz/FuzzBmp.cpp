/*
 * Feeds each input to the BMP size reader and then the full decoder; a refusal by either ends the
 * run quietly.
 */
#include "FuzzInput.h"

#include "imaging/BmpCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadBmpSize(bytes, "fuzz.bmp");
        qx::DecodeBmp(bytes, "fuzz.bmp");
    });
}
