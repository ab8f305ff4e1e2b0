#pragma once

#include "imaging/TBitmap32.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <vector>

namespace qx::test {

// The picture as a baseline JPEG without subsampling, made by TurboJPEG
// directly so that the decoder under test is not also the encoder.
inline std::vector<std::uint8_t> EncodeTestJpeg(const TBitmap32& picture, int quality = 95)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor32 c = picture.Pixel(x, y);
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                                   static_cast<std::uint8_t>(BlueOf(c))});
        }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int status = tjCompress2(handle, rgb.data(), picture.Width(), 0, picture.Height(), TJPF_RGB, &jpeg, &size,
                                   TJSAMP_444, quality, 0);
    std::vector<std::uint8_t> bytes(jpeg, jpeg + (status == 0 ? size : 0));
    tjFree(jpeg);
    tjDestroy(handle);
    EXPECT_EQ(status, 0) << tjGetErrorStr2(nullptr);
    return bytes;
}

} // namespace qx::test
