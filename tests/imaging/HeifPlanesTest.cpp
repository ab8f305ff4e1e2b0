#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"
#include "support/TestEncoders.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The HEIC of a small transparent picture whose alpha plane declares a
// huge size in its own "ispe" box (the last one: the encoder writes the
// picture's tile and grid, then the alpha's), as a fuzzed file did; nullopt
// without an HEVC encoder.
std::optional<qx::test::TEncoded> HugeAlphaPlane()
{
    qx::TBitmap32 picture(32, 24);
    picture.Clear(qx::Color32(200, 100, 50, 128));
    std::optional<qx::test::TEncoded> bytes = qx::test::EncodeHeif(picture, {.Alpha = true});
    if (!bytes)
        return bytes;
    const std::string box = "ispe";
    const auto at = std::find_end(bytes->begin(), bytes->end(), box.begin(), box.end());
    EXPECT_NE(at, bytes->end()) << "no ispe box";
    // Box type, version and flags, then width and height, big-endian.
    const std::size_t size = static_cast<std::size_t>(at - bytes->begin()) + 8;
    for (const auto [offset, value] : {std::pair{size, 65535u}, std::pair{size + 4, 65344u}})
        for (int b = 0; b < 4; ++b)
            (*bytes)[offset + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value >> (24 - 8 * b));
    return bytes;
}

} // namespace

// The plane is refused from its declaration, before anything is decoded
// (decoding it would take more than 12 GB).
TEST(HeifPlanes, AnAlphaPlaneBeyondThePictureLimitIsRefusedBeforeDecoding)
{
    const std::optional<qx::test::TEncoded> bytes = HugeAlphaPlane();
    if (!bytes)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    const fs::path file = qx::test::FreshTestFolder("qx_heif_planes_") / "alpha.heic";
    qx::WriteFileAtomically(file, *bytes);
    const std::string sentence = "The HEIF file " + qx::QuotedPath(file) +
                                 " declares an alpha or auxiliary plane of 65535 x 65344 pixels, more than the limit "
                                 "of 32768 pixels a side and 200 megapixels.";
    for (const bool scaled : {false, true}) {
        qx::TBitmap32 bitmap;
        try {
            if (scaled)
                qx::LoadImageFileScaled(bitmap, file, 64, 64);
            else
                qx::LoadImageFile(bitmap, file);
            ADD_FAILURE() << "decoded";
        } catch (const qx::QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()), sentence);
        }
    }
}
