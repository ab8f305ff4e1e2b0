/*
 * Runs every damaged fixture in PNG, WebP, TIFF and HEIF through each load. A file must first be
 * recognised by its signature, so the refusal comes from a decoder rather than from an unknown
 * type; full and scaled loads must then throw the row's exact sentence. Rows marked InHeaders must
 * also be refused by ReadImageFileSize with that sentence. Sentences are templates whose {} takes
 * the quoted path of the fixture.
 */
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct TBadPicture {
    const char* File;
    // The sentence with {} where the quoted path goes.
    const char* Sentence;
    // Whether the fault lies in the headers, so reading the size alone
    // refuses the file with the same sentence.
    bool InHeaders;
};

// Lets gtest print a row by its file name instead of its raw bytes.
void PrintTo(const TBadPicture& c, std::ostream* os)
{
    *os << c.File;
}

std::string Expected(const TBadPicture& c, const fs::path& path)
{
    std::string sentence = c.Sentence;
    // Each template holds one {}; with none, find would return npos and replace would throw
    // std::out_of_range.
    sentence.replace(sentence.find("{}"), 2, qx::QuotedPath(path));
    return sentence;
}

// Returns the thrown sentence, or "(accepted)" so a load that succeeds shows up as a mismatched
// string rather than a crash.
template <typename Load>
std::string Refusal(Load&& load)
{
    try {
        load();
    } catch (const qx::QuiltixError& e) {
        return e.what();
    }
    return "(accepted)";
}

class BadPicture : public testing::TestWithParam<TBadPicture> {};

TEST_P(BadPicture, IsRefusedWithItsSentenceByEveryLoad)
{
    const TBadPicture& c = GetParam();
    const fs::path path = fs::path(QX_FIXTURES_DIR) / "bad" / c.File;
    ASSERT_TRUE(fs::exists(path)) << path;
    ASSERT_NE(qx::DetectImageType(path), qx::TImageType::Other);
    qx::TBitmap32 bitmap;
    EXPECT_EQ(Refusal([&] { qx::LoadImageFile(bitmap, path); }), Expected(c, path));
    EXPECT_EQ(Refusal([&] { qx::LoadImageFileScaled(bitmap, path, 16, 16); }), Expected(c, path));
    // A fault in the pixel data may pass a header-only read, so the size read is tested only for
    // header faults.
    if (c.InHeaders) {
        EXPECT_EQ(Refusal([&] { qx::ReadImageFileSize(path); }), Expected(c, path));
    }
}

const TBadPicture kBadPictures[] = {
    {"png_truncated.png", "The PNG file {} cannot be decoded: the file ends before its picture does.", false},
    {"png_ihdr_crc_wrong.png", "The PNG file {} cannot be decoded: IHDR: CRC error.", true},
    {"png_zero_width.png", "The PNG file {} cannot be decoded: Invalid IHDR data.", true},
    {"png_idat_not_zlib.png", "The PNG file {} cannot be decoded: IDAT: incorrect header check.", false},
    {"png_huge_dimensions.png",
     "The PNG file {} claims 40000 x 10 pixels, more than the limit of 32768 pixels a side.", true},
    {"png_too_many_megapixels.png",
     "The PNG file {} claims 20000 x 20000 pixels, more than the limit of 200 megapixels.", true},
    {"webp_truncated.webp", "The WebP file {} cannot be decoded: the file ends before its picture does.", false},
    {"webp_damaged_bitstream.webp", "The WebP file {} cannot be decoded: its data is damaged.", false},
    {"webp_too_many_megapixels.webp",
     "The WebP file {} claims 16384 x 16384 pixels, more than the limit of 200 megapixels.", true},
    {"tiff_truncated_strip.tif",
     "The TIFF file {} cannot be decoded: Read error on strip 0; got 568 bytes, expected 768.", false},
    {"tiff_directory_beyond_end.tif", "The TIFF file {} cannot be decoded: Can not read TIFF directory count.",
     true},
    {"tiff_float_samples.tif",
     "The TIFF file {} cannot be decoded: Sorry, can not handle images with 32-bit samples.", false},
    {"tiff_huge_dimensions.tif",
     "The TIFF file {} claims 40000 x 10 pixels, more than the limit of 32768 pixels a side.", true},
    {"tiff_too_many_megapixels.tif",
     "The TIFF file {} claims 20000 x 20000 pixels, more than the limit of 200 megapixels.", true},
    {"heif_truncated.heic", "The HEIF file {} cannot be decoded: Invalid input: No 'meta' box.", true},
    {"heif_huge_dimensions.heic",
     "The HEIF file {} claims 40000 x 10 pixels, more than the limit of 32768 pixels a side.", true},
};

// Test names are the file names with dots turned into underscores, as gtest names allow only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, BadPicture, testing::ValuesIn(kBadPictures),
                         [](const testing::TestParamInfo<TBadPicture>& row) {
                             std::string name = row.param.File;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

} // namespace
