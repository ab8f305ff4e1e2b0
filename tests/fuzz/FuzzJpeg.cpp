/*
 * Passes each input through the JPEG size reader, then the scaled decoder at 16 x 16, then the
 * full decoder, in that order.
 */
#include "FuzzInput.h"

#include "imaging/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const auto bytes = qx::fuzz::Bytes(data, size);
        qx::ReadJpegSize(bytes, "fuzz.jpg");
        qx::DecodeJpegScaled(bytes, "fuzz.jpg", 16, 16);
        qx::DecodeJpeg(bytes, "fuzz.jpg");
    });
}
