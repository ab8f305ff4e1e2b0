/*
 * Checks how much heap a load takes by opening an AllocationProbe just before each call and
 * comparing its PeakGrowth with a budget. A 2048 x 2048 JPEG and BMP must load within one 32-bit
 * picture plus the file's size plus 1 MiB, which leaves no room for a second copy of the picture.
 * A BMP whose tiny RLE data claims a huge picture must be refused within 1 MiB, before any picture
 * buffer exists.
 */
#include "AllocationProbe.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpCodec.h"
#include "imaging/ImageFunctions.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMiB = 1 << 20;

std::vector<std::uint8_t> GreyJpeg(int width, int height)
{
    // One grey byte per pixel at quality 50 keeps the file small next to the 16 MiB decoded
    // picture; the compress status is not checked here.
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 128);
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, pixels.data(), width, 0, height, TJPF_GRAY, &jpeg, &size, TJSAMP_GRAY, 50, 0);
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

// A loaded picture exists once: decoding goes straight into the bitmap that
// keeps it, never into a copy first.
TEST(LoadMemory, PicturesAreDecodedIntoTheirOneBuffer)
{
    const qx::test::TestFolder folder("qx-loadmem-");
    const fs::path jpeg = folder.Path() / "big.jpg";
    const fs::path bmp = folder.Path() / "big.bmp";
    qx::WriteFileAtomically(jpeg, GreyJpeg(2048, 2048));
    qx::SaveBmp32(bmp, qx::TBitmap32(2048, 2048));
    // 2048 * 2048 * 4 = 16,777,216 bytes; a second full copy would add another 16 MiB and break
    // the limit below.
    const std::size_t pictureBytes = std::size_t{2048} * 2048 * 4;
    for (const fs::path& file : {jpeg, bmp}) {
        SCOPED_TRACE(file.filename().string());
        qx::TBitmap32 bitmap;
        const qx::test::AllocationProbe probe;
        qx::LoadImageFile(bitmap, file);
        const std::size_t fileBytes = fs::file_size(file);
        EXPECT_EQ(bitmap.Width(), 2048);
        // The file's own size and 1 MiB are allowed on top of the picture, for the file's bytes
        // and the decoders' working memory.
        EXPECT_LE(probe.PeakGrowth(), pictureBytes + fileBytes + kMiB);
    }
}

// The RLE data is followed to its end before the picture is allocated, so a
// few bytes claiming 14000 x 14000 pixels cost no 784 MB.
TEST(LoadMemory, ShortRleDataIsRefusedBeforeThePictureIsAllocated)
{
    const fs::path file = fs::path(QX_FIXTURES_DIR) / "bad" / "bmp_rle8_huge_and_short.bmp";
    const qx::test::AllocationProbe probe;
    try {
        qx::LoadBmpFile(file);
        ADD_FAILURE() << "accepted";
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The BMP file " + qx::QuotedPath(file) +
                                             " is truncated: its RLE pixel data ends before the end-of-bitmap code.");
    }
    // Growth under 1 MiB shows the refusal came before the 14000 x 14000 x 4 byte picture was
    // allocated.
    EXPECT_LE(probe.PeakGrowth(), kMiB);
}

} // namespace
