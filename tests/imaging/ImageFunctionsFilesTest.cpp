/*
 * Tests the file-level entry points of the imaging library: type detection from a file's bytes,
 * full and scaled loading of JPEG and BMP, reading the size from headers alone, and the errors
 * these raise. Each test writes its inputs into a fresh folder, calls DetectImageType,
 * LoadImageFile, LoadImageFileScaled or ReadImageFileSize, then checks the bitmap, the returned
 * value or the exception. JPEG inputs come from turbojpeg at quality 95 with 4:4:4 sampling, so
 * flat colours come back within a couple of levels. BMP inputs come from the library's own BMP
 * writers. MarkedBitmap lets a test see whether a load touched its target at all.
 */
#include "imaging/ImageFunctions.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpCodec.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qx;

namespace {

fs::path FreshFolder()
{
    return qx::test::FreshTestFolder("qx_imagefunctions_");
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
}

// Encodes a width x height picture of one RGB colour; pitch 0 tells turbojpeg the rows are packed
// at width * 3 bytes.
std::vector<std::uint8_t> FlatJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b});
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int status = tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0);
    // After a failed compress the size is not trusted, so zero bytes are copied; the EXPECT below
    // records the failure and the caller still gets a vector to write.
    std::vector<std::uint8_t> bytes(jpeg, jpeg + (status == 0 ? size : 0));
    tjFree(jpeg);
    tjDestroy(handle);
    EXPECT_EQ(status, 0);
    return bytes;
}

// A distinct pixel at (2, 1) and the Lanczos resampler mark the bitmap, so a test can tell whether
// a load replaced its size, its pixels or its settings.
TBitmap32 MarkedBitmap()
{
    TBitmap32 bitmap(3, 2);
    bitmap.Clear(Color32(1, 2, 3, 4));
    bitmap.SetPixel(2, 1, Color32(9, 9, 9, 9));
    bitmap.Resampler = TResampler::Lanczos;
    return bitmap;
}

} // namespace

// In these cases a JPEG needs FF D8 first and FF D9 as the last two bytes: one byte after the
// marker, or no marker, gives Other. A BMP needs only the case-sensitive "BM" prefix, whatever
// follows.
TEST(ImageFunctionsFiles, DetectImageTypeReadsBothEndsOfTheFile)
{
    const fs::path dir = FreshFolder();
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        TImageType Type;
    } cases[] = {
        {"jpeg", {0xFF, 0xD8, 0x00, 0x11, 0xFF, 0xD9}, TImageType::Jpeg},
        {"jpeg_smallest", {0xFF, 0xD8, 0xFF, 0xD9}, TImageType::Jpeg},
        {"jpeg_trailing_byte", {0xFF, 0xD8, 0x00, 0x11, 0xFF, 0xD9, 0x00}, TImageType::Other},
        {"jpeg_unterminated", {0xFF, 0xD8, 0x00, 0x11}, TImageType::Other},
        {"bmp", {'B', 'M', 0x00, 0x01}, TImageType::Bmp},
        {"bmp_ending_like_jpeg", {'B', 'M', 0xFF, 0xD9}, TImageType::Bmp},
        {"bmp_only_signature", {'B', 'M'}, TImageType::Bmp},
        {"lowercase_bm", {'b', 'm', 0x00, 0x01}, TImageType::Other},
        {"one_byte", {'B'}, TImageType::Other},
        {"empty", {}, TImageType::Other},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / c.Name, c.Bytes);
        EXPECT_EQ(DetectImageType(dir / c.Name), c.Type) << c.Name;
    }
    // A missing path and a directory both give Other instead of throwing.
    EXPECT_EQ(DetectImageType(dir / "missing.jpg"), TImageType::Other);
    EXPECT_EQ(DetectImageType(dir), TImageType::Other);
}

// Unknown content and a missing file are alike: neither load throws and the bitmap keeps its size,
// pixels and resampler. The .jpg and .bmp extensions play no part.
TEST(ImageFunctionsFiles, FileOfNoKnownTypeLeavesTheBitmapAsItWas)
{
    const fs::path dir = FreshFolder();
    WriteBytes(dir / "text.jpg", {'h', 'e', 'l', 'l', 'o'});
    for (const fs::path& file : {dir / "text.jpg", dir / "missing.bmp"}) {
        TBitmap32 plain = MarkedBitmap();
        TBitmap32 scaled = MarkedBitmap();
        LoadImageFile(plain, file);
        LoadImageFileScaled(scaled, file, 64, 64);
        for (const TBitmap32* b : {&plain, &scaled}) {
            ASSERT_EQ(b->Width(), 3);
            ASSERT_EQ(b->Height(), 2);
            EXPECT_EQ(b->Pixel(0, 0), Color32(1, 2, 3, 4));
            EXPECT_EQ(b->Pixel(2, 1), Color32(9, 9, 9, 9));
            EXPECT_EQ(b->Resampler, TResampler::Lanczos);
        }
    }
}

TEST(ImageFunctionsFiles, BmpLoadsAtFullSizeAndKeepsTheBitmapSettings)
{
    const fs::path dir = FreshFolder();
    TBitmap32 picture(5, 3);
    picture.Clear(Color32(200, 10, 20));
    picture.SetPixel(4, 0, Color32(1, 2, 3));
    SaveBmp32(dir / "p.bmp", picture);
    // A 1 x 1 need still yields the full 5 x 3 picture, since the scaled load gives a BMP no
    // reduced size; the bitmap's Resampler survives either load.
    for (const bool scaledLoad : {false, true}) {
        TBitmap32 loaded = MarkedBitmap();
        if (scaledLoad)
            LoadImageFileScaled(loaded, dir / "p.bmp", 1, 1);
        else
            LoadImageFile(loaded, dir / "p.bmp");
        ASSERT_EQ(loaded.Width(), 5);
        ASSERT_EQ(loaded.Height(), 3);
        // Only the RGB bytes are compared, masking off alpha with 0xFFFFFF.
        EXPECT_EQ(loaded.Pixel(4, 0) & 0xFFFFFF, Color32(1, 2, 3) & 0xFFFFFF);
        EXPECT_EQ(loaded.Pixel(0, 2) & 0xFFFFFF, Color32(200, 10, 20) & 0xFFFFFF);
        EXPECT_EQ(loaded.Resampler, TResampler::Lanczos);
    }
}

TEST(ImageFunctionsFiles, JpegLoadsFullSizeOrAtTheSmallestScaleCoveringTheNeed)
{
    const fs::path dir = FreshFolder();
    WriteBytes(dir / "photo.jpg", FlatJpeg(320, 240, 30, 160, 220));
    TBitmap32 full;
    LoadImageFile(full, dir / "photo.jpg");
    EXPECT_EQ(full.Width(), 320);
    EXPECT_EQ(full.Height(), 240);
    EXPECT_NEAR(static_cast<int>(GreenOf(full.Pixel(100, 100))), 160, 2);

    TBitmap32 scaled;
    LoadImageFileScaled(scaled, dir / "photo.jpg", 64, 64);
    // A height of at least 64 but under 240 shows a reduced decode that still covers the need;
    // width * 3 == height * 4 shows the 4:3 shape of 320 x 240 is kept.
    EXPECT_GE(scaled.Height(), 64);
    EXPECT_LT(scaled.Height(), 240);
    EXPECT_EQ(scaled.Width() * 3, scaled.Height() * 4);
    EXPECT_NEAR(static_cast<int>(BlueOf(scaled.Pixel(10, 10))), 220, 2);
}

// Zero padding and the video a phone's motion photo appends after the end
// marker leave a good JPEG: it is known, sized and decoded as without them.
TEST(ImageFunctionsFiles, JpegWithBytesAfterItsEndMarkerLoads)
{
    const fs::path dir = FreshFolder();
    const std::vector<std::uint8_t> jpeg = FlatJpeg(320, 240, 30, 160, 220);
    std::vector<std::uint8_t> padded = jpeg;
    padded.resize(jpeg.size() + 4096, 0);
    std::vector<std::uint8_t> motion = jpeg;
    for (const char c : std::string("\0\0\0\x18" "ftypmp42\0\0\0\0isommp42 and the video's frames"))
        motion.push_back(static_cast<std::uint8_t>(c));
    for (const auto& [name, bytes] : {std::pair{"padded.jpg", padded}, std::pair{"motion.jpg", motion}}) {
        WriteBytes(dir / name, bytes);
        EXPECT_EQ(DetectImageType(dir / name), TImageType::Jpeg) << name;
        const std::optional<TImageSize> size = ReadImageFileSize(dir / name);
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(size->Width, 320) << name;
        TBitmap32 loaded;
        LoadImageFile(loaded, dir / name);
        ASSERT_EQ(loaded.Width(), 320) << name;
        EXPECT_NEAR(static_cast<int>(GreenOf(loaded.Pixel(100, 100))), 160, 2) << name;
    }
}

// Unlike unknown content, a file whose signature matches but whose body the decoder rejects raises
// QuiltixError from both loads.
TEST(ImageFunctionsFiles, DecoderErrorInAFileOfTheRightSignatureIsRaised)
{
    const fs::path dir = FreshFolder();
    WriteBytes(dir / "broken.jpg", {0xFF, 0xD8, 0x12, 0x34, 0x56, 0xFF, 0xD9});
    WriteBytes(dir / "broken.bmp", {'B', 'M', 0x01, 0x02});
    for (const char* name : {"broken.jpg", "broken.bmp"}) {
        TBitmap32 bitmap;
        EXPECT_THROW(LoadImageFile(bitmap, dir / name), QuiltixError) << name;
        EXPECT_THROW(LoadImageFileScaled(bitmap, dir / name, 64, 64), QuiltixError) << name;
    }
}

TEST(ImageFunctionsFiles, HeaderSizeReadMatchesTheDecodedPicture)
{
    const fs::path dir = FreshFolder();
    // Sizes such as 17 x 203 and 1001 x 9 leave partial JPEG blocks and padded BMP rows (17 * 3 =
    // 51 bytes pad to 52), so the header read must not round to either.
    const std::pair<int, int> sizes[] = {{320, 240}, {1, 1}, {17, 203}, {1001, 9}};
    for (const auto& [w, h] : sizes) {
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        WriteBytes(dir / (name + ".jpg"), FlatJpeg(w, h, 10, 20, 30));
        TBitmap32 picture(w, h);
        SaveBmp24(dir / (name + ".bmp"), picture);
        for (const fs::path& file : {dir / (name + ".jpg"), dir / (name + ".bmp")}) {
            TBitmap32 decoded;
            LoadImageFile(decoded, file);
            const std::optional<TImageSize> size = ReadImageFileSize(file);
            ASSERT_TRUE(size.has_value()) << file;
            EXPECT_EQ(*size, (TImageSize{decoded.Width(), decoded.Height()})) << file;
            EXPECT_EQ(*size, (TImageSize{w, h})) << file;
        }
    }
    // Content of no known type and a missing file give nullopt rather than an exception.
    WriteBytes(dir / "text.jpg", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(ReadImageFileSize(dir / "text.jpg"), std::nullopt);
    EXPECT_EQ(ReadImageFileSize(dir / "missing.bmp"), std::nullopt);
}

TEST(ImageFunctionsFiles, HeaderSizeReadRefusesABadHeaderWithTheDecodersSentence)
{
    // Each fixture holds a fault in its headers; the test first records the sentence the full
    // decoder throws, then demands the header-only read throw the very same sentence.
    const fs::path bad = fs::path(QX_FIXTURES_DIR) / "bad";
    for (const char* name : {"jpeg_huge_dimensions.jpg", "jpeg_too_many_megapixels.jpg", "jpeg_not_a_jpeg_body.jpg",
                             "bmp_huge_dimensions.bmp", "bmp_truncated_pixels.bmp", "bmp_palette_outside_file.bmp",
                             "bmp_offset_beyond_end.bmp", "bmp_too_short.bmp"}) {
        SCOPED_TRACE(name);
        std::string decoderSentence;
        try {
            TBitmap32 bitmap;
            LoadImageFile(bitmap, bad / name);
        } catch (const QuiltixError& e) {
            decoderSentence = e.what();
        }
        // An empty sentence means LoadImageFile accepted the file, which would make the comparison
        // below meaningless.
        ASSERT_FALSE(decoderSentence.empty());
        try {
            ReadImageFileSize(bad / name);
            ADD_FAILURE() << "accepted";
        } catch (const QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()), decoderSentence);
        }
    }
}
