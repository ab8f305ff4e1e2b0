/*
 * Checks that building a halved, grounded picture row by row gives exactly what the whole-picture
 * steps give, which are LayOnGround followed by HalveToCover. TRowHalving receives each scan line
 * through Take, top to bottom, and Finish then returns the picture with a flag saying whether it
 * was laid on the ground. The PNG, TIFF and HEIF ToCover decoders are compared in the same way
 * against their whole decodes. The cases cover odd sizes, all eight orientations, interlacing,
 * strips and tiles, sixteen-bit grey, reduced copies and a thumbnail.
 */
#include "imaging/HeifCodec.h"
#include "imaging/PictureGround.h"
#include "imaging/PictureHalving.h"
#include "imaging/PngCodec.h"
#include "imaging/ReducedSize.h"
#include "imaging/TiffCodec.h"
#include "imaging/RowHalving.h"
#include "support/TestEncoders.h"
#include "support/TestPictures.h"

#include <png.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using qx::Color32;
using qx::TBitmap32;
using qx::TColor32;
using qx::TGroundedPicture;
using qx::test::TEncoded;

// Both paths use this one ground colour, so a laid picture must match in every channel.
const TColor32 kGround = Color32(30, 140, 250);

// What the whole-picture steps give: the picture laid on the ground, then
// halved while the half covers the need.
TGroundedPicture WholeSteps(TBitmap32 picture, int needWidth, int needHeight)
{
    TGroundedPicture expected;
    // LayOnGround runs on the full-size picture before any halving, so the halving works on laid
    // pixels. Its result becomes the flag compared against the row path's flag.
    expected.LaidOnGround = qx::LayOnGround(picture, kGround);
    // The picture arrives by value, so halving it here leaves the caller's bitmap unchanged.
    qx::HalveToCover(picture, needWidth, needHeight);
    expected.Picture = std::move(picture);
    return expected;
}

void ExpectSame(const TGroundedPicture& actual, const TGroundedPicture& expected)
{
    // Sizes are asserted first, so SamePixels only ever compares bitmaps of equal size.
    ASSERT_EQ(actual.Picture.Width(), expected.Picture.Width());
    ASSERT_EQ(actual.Picture.Height(), expected.Picture.Height());
    EXPECT_TRUE(qx::test::SamePixels(actual.Picture, expected.Picture));
    EXPECT_EQ(actual.LaidOnGround, expected.LaidOnGround);
}

// Noise with every fourth pixel made opaque, so both the laid and the
// untouched pixels are halved.
TBitmap32 PartlyTransparentNoise(int width, int height, std::uint32_t seed)
{
    TBitmap32 picture = qx::test::NoisePicture(width, height, seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + y) % 4 == 0)
                picture.SetPixel(x, y, picture.Pixel(x, y) | 0xFF000000u);
    return picture;
}

struct TCoverCase {
    int Width, Height, NeedWidth, NeedHeight;
};

// For example, 37x23 needing 4x4 goes to 18x11 and then 9x5, and stops there because 4x2 is too
// short. 40x9 needing 3x1 goes 20x4, 10x2 and then 5x1.
constexpr TCoverCase kCoverCases[] = {
    {37, 23, 4, 4},                                         // odd rows and columns dropped at every level
    {64, 64, 8, 8},                                         // even all the way down
    {9, 40, 2, 2},                                          // the narrow side ends the halving
    {40, 9, 3, 1},                                          // uneven need
    {33, 17, 33, 17},                                       // already at the need: no halving
    {21, 13, qx::kFullPictureSize, qx::kFullPictureSize}, // the whole picture
    {1, 1, 1, 1},
};

class RowHalving : public testing::TestWithParam<TCoverCase> {};

TEST_P(RowHalving, GivesWhatTheWholePictureStepsGive)
{
    const TCoverCase& c = GetParam();
    const TBitmap32 picture = PartlyTransparentNoise(c.Width, c.Height, 7);
    qx::TRowHalving halving({c.Width, c.Height}, c.NeedWidth, c.NeedHeight, kGround);
    // Take works on a separate copy, so nothing done to its scan lines can alter picture, which
    // WholeSteps receives untouched.
    TBitmap32 rows = picture;
    for (int y = 0; y < rows.Height(); ++y)
        halving.Take(rows.ScanLine(y));
    ExpectSame(halving.Finish(), WholeSteps(picture, c.NeedWidth, c.NeedHeight));
}

TEST_P(RowHalving, AnOpaquePictureIsNotLaid)
{
    const TCoverCase& c = GetParam();
    TBitmap32 picture = qx::test::PlainPicture(c.Width, c.Height, Color32(1, 2, 3));
    qx::TRowHalving halving({c.Width, c.Height}, c.NeedWidth, c.NeedHeight, kGround);
    for (int y = 0; y < picture.Height(); ++y)
        halving.Take(picture.ScanLine(y));
    const TGroundedPicture result = halving.Finish();
    EXPECT_FALSE(result.LaidOnGround);
    // A flat picture halves to the same colour and, since it is not laid, keeps that colour.
    EXPECT_EQ(result.Picture.Pixel(0, 0), Color32(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RowHalving, testing::ValuesIn(kCoverCases));

// An interlaced PNG, written through libpng's own interlacing.
TEncoded InterlacedPng(const TBitmap32& picture)
{
    TEncoded bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Each chunk libpng writes is appended to the TEncoded given as the io pointer; no flush
    // function is supplied.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* out = static_cast<TEncoded*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    // The image is 8-bit RGBA with Adam7, so the bytes hold seven interlace passes, which the
    // decoder must reassemble before halving.
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const TEncoded samples = qx::test::PngSamples(picture, PNG_FORMAT_RGBA);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.Height(); ++y)
        rows.push_back(const_cast<png_bytep>(samples.data()) + static_cast<std::size_t>(y) * picture.Width() * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

struct TPngCase {
    const char* Name;
    int Orientation;
    bool Alpha;
    bool Interlaced;
};

// Orientation holds the EXIF orientation values 1 to 8. Every case but Opaque carries alpha, and
// only Interlaced goes through InterlacedPng, which does not use the orientation or alpha options.
constexpr TPngCase kPngCases[] = {
    {"Opaque", 1, false, false},        {"Transparent", 1, true, false}, {"Interlaced", 1, true, true},
    {"Mirrored", 2, true, false},       {"Turned180", 3, true, false},   {"Flipped", 4, true, false},
    {"Transposed", 5, true, false},     {"Turned90", 6, true, false},    {"Transversed", 7, true, false},
    {"Turned270", 8, true, false},
};

// Needs that halve a picture of 45 x 27 more along one side's limit than
// the other's, and the whole picture.
constexpr TCoverCase kNeeds[] = {{0, 0, 5, 3}, {0, 0, 3, 5}, {0, 0, qx::kFullPictureSize, qx::kFullPictureSize}};

// Odd sizes on both sides, so a halving that pairs the wrong rows or
// columns of a turned picture shows.
const TBitmap32& OddPicture()
{
    // The picture is built once on first use and shared by every test, and the fixed seed makes
    // the noise repeatable.
    static const TBitmap32 picture = PartlyTransparentNoise(45, 27, 11);
    return picture;
}

class PngToCover : public testing::TestWithParam<TPngCase> {};

TEST_P(PngToCover, GivesTheWholeDecodeLaidAndHalved)
{
    const TPngCase& c = GetParam();
    const qx::test::TEncodeOptions options{.Orientation = c.Orientation, .Alpha = c.Alpha};
    const TEncoded bytes = c.Interlaced ? InterlacedPng(OddPicture()) : qx::test::EncodePng(OddPicture(), options);
    for (const TCoverCase& need : kNeeds) {
        SCOPED_TRACE(std::to_string(need.NeedWidth) + " x " + std::to_string(need.NeedHeight));
        // The expected side decodes the whole picture and then applies WholeSteps, so both results
        // must agree in size, pixels and the laid flag.
        ExpectSame(qx::DecodePngToCover(bytes, "t.png", need.NeedWidth, need.NeedHeight, kGround),
                   WholeSteps(qx::DecodePng(bytes, "t.png"), need.NeedWidth, need.NeedHeight));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngToCover, testing::ValuesIn(kPngCases),
                         [](const testing::TestParamInfo<TPngCase>& info) { return info.param.Name; });

struct TTiffCase {
    const char* Name;
    qx::test::TTiffOptions Options;
};

// Strips of four rows and tiles of 16, so the picture comes in many bands.
const TTiffCase kTiffCases[] = {
    {"Strips", {}},
    {"Transparent", {.Alpha = true}},
    {"Tiled", {.Alpha = true, .Tiled = true}},
    {"Compressed", {.Alpha = true, .Compression = COMPRESSION_LZW}},
    {"Grey16", {.Grey = true, .Sixteen = true}},
    {"ReducedCopies", {.Alpha = true, .ReducedCopies = 2}},
    {"Turned180", {.Orientation = 3, .Alpha = true}},
    {"Turned90Tiled", {.Orientation = 6, .Alpha = true, .Tiled = true}},
};

class TiffToCover : public testing::TestWithParam<TTiffCase> {};

TEST_P(TiffToCover, GivesTheWholeDecodeLaidAndHalved)
{
    const TEncoded bytes = qx::test::EncodeTiff(OddPicture(), GetParam().Options);
    for (const TCoverCase& need : kNeeds) {
        SCOPED_TRACE(std::to_string(need.NeedWidth) + " x " + std::to_string(need.NeedHeight));
        ExpectSame(qx::DecodeTiffToCover(bytes, "t.tif", need.NeedWidth, need.NeedHeight, kGround),
                   WholeSteps(qx::DecodeTiff(bytes, "t.tif", need.NeedWidth, need.NeedHeight), need.NeedWidth,
                              need.NeedHeight));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TiffToCover, testing::ValuesIn(kTiffCases),
                         [](const testing::TestParamInfo<TTiffCase>& info) { return info.param.Name; });

struct THeifCase {
    const char* Name;
    qx::test::THeifOptions Options;
};

const THeifCase kHeifCases[] = {
    {"Transparent", {.Alpha = true}},
    {"Turned90", {.Orientation = 6, .Alpha = true}},
    {"Thumbnail", {.Alpha = true, .Thumbnail = 24}},
};

class HeifToCover : public testing::TestWithParam<THeifCase> {};

TEST_P(HeifToCover, GivesTheWholeDecodeLaidAndHalved)
{
    const std::optional<TEncoded> bytes = qx::test::EncodeHeif(OddPicture(), GetParam().Options);
    // If the encoder yields no bytes, the test is skipped rather than failed.
    if (!bytes)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    for (const TCoverCase& need : kNeeds) {
        SCOPED_TRACE(std::to_string(need.NeedWidth) + " x " + std::to_string(need.NeedHeight));
        ExpectSame(qx::DecodeHeifToCover(*bytes, "t.heic", need.NeedWidth, need.NeedHeight, kGround),
                   WholeSteps(qx::DecodeHeif(*bytes, "t.heic", need.NeedWidth, need.NeedHeight), need.NeedWidth,
                              need.NeedHeight));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, HeifToCover, testing::ValuesIn(kHeifCases),
                         [](const testing::TestParamInfo<THeifCase>& info) { return info.param.Name; });

} // namespace
