/*
 * Tests the PNG, WebP, TIFF and HEIF paths: detection by content, type codes and names, round
 * trips of many stored layouts, the eight orientations turned upright, transparency laid on a
 * ground colour, and reduced decoding for a small need. Pictures are encoded in memory by the test
 * encoders, then either decoded directly by a format decoder or written to a file and read through
 * LoadImageFile, LoadImageFileScaled and ReadImageFileSize. HEIF encoding yields nullopt when the
 * libheif in use has no HEVC encoder, and those cases are skipped. Pixels are compared per channel
 * against an allowed tolerance.
 */
#include "common/FileIO.h"
#include "imaging/BmpCodec.h"
#include "imaging/ImageFunctions.h"
#include "imaging/PngCodec.h"
#include "imaging/ReducedSize.h"
#include "imaging/TiffCodec.h"
#include "imaging/WebpCodec.h"
#include "support/TestEncoders.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace qx;
using qx::test::TEncoded;

namespace {

fs::path WriteEncoded(const fs::path& dir, const std::string& name, const TEncoded& bytes)
{
    WriteFileAtomically(dir / name, std::span<const std::uint8_t>(bytes));
    return dir / name;
}

// Largest absolute byte difference over red, green and blue, and alpha only when asked:
// Color32(10, 20, 30) against Color32(12, 20, 25) gives 5.
int ChannelDifference(TColor32 a, TColor32 b, bool withAlpha)
{
    int worst = 0;
    for (const int shift : {0, 8, 16, 24})
        if (shift < 24 || withAlpha)
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// ---------------------------------------------------------------------------
// Detection by content.

std::string Ftyp(const std::string& major, const std::vector<std::string>& compatible)
{
    // Box layout: four size bytes, "ftyp", the major brand, four zero minor-version bytes, then
    // the compatible brands.
    std::string box = "\0\0\0\0ftyp"s + major + "\0\0\0\0"s;
    for (const std::string& brand : compatible)
        box += brand;
    // Only the lowest size byte is set, which holds while the box is under 256 bytes: a major
    // brand with two brands gives 8 + 4 + 4 + 8 = 24.
    box[3] = static_cast<char>(box.size());
    // An empty 8-byte mdat box follows, as in a real file.
    return box + "\0\0\0\x08mdat"s;
}

TEST(PictureFormats, DetectImageTypeKnowsEachFormatBySignatureNotByName)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_formats_");
    const struct {
        const char* Name;
        std::string Bytes;
        TImageType Type;
    } cases[] = {
        {"png.jpg", "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"s, TImageType::Png},
        {"png_signature_damaged.png", "\x89PNG\r\n\x1A\0\0\0\0\x0DIHDR"s, TImageType::Other},
        {"webp.bmp", "RIFF\x20\0\0\0WEBPVP8L"s, TImageType::Webp},
        {"riff_wave.webp", "RIFF\x20\0\0\0WAVEfmt "s, TImageType::Other},
        {"tiff_intel", "II*\0\x08\0\0\0"s, TImageType::Tiff},
        {"tiff_motorola", "MM\0*\0\0\0\x08"s, TImageType::Tiff},
        {"bigtiff", "II+\0\x08\0\0\0"s, TImageType::Tiff},
        {"tiff_magic_swapped", "II\0*\x08\0\0\0"s, TImageType::Other},
        {"heic", Ftyp("heic", {"mif1", "heic"}), TImageType::Heif},
        {"heix", Ftyp("heix", {"mif1"}), TImageType::Heif},
        {"mif1", Ftyp("mif1", {"heic"}), TImageType::Heif},
        {"msf1", Ftyp("msf1", {"hevc"}), TImageType::Heif},
        {"isom_listing_heic", Ftyp("isom", {"mp41", "heic"}), TImageType::Heif},
        {"avif", Ftyp("avif", {"mif1", "avif", "miaf"}), TImageType::Other},
        {"mp4", Ftyp("isom", {"isom", "mp41"}), TImageType::Other},
        {"brand_beyond_the_box", "\0\0\0\x10" "ftypisom\0\0\0\0heic"s, TImageType::Other},
        {"jpeg_start_png_inside", "\xFF\xD8\x89PNG\r\n\x1A\n\xFF\xD9"s, TImageType::Jpeg},
    };
    for (const auto& c : cases) {
        WriteEncoded(dir, c.Name, TEncoded(c.Bytes.begin(), c.Bytes.end()));
        EXPECT_EQ(DetectImageType(dir / c.Name), c.Type) << c.Name;
    }
}

TEST(PictureFormats, NewTypesFollowOtherAndListUnderShortNames)
{
    const struct {
        TImageType Type;
        int Code;
        const char* Name;
    } rows[] = {
        {TImageType::Jpeg, 1, "JPEG"}, {TImageType::Bmp, 2, "BMP"},   {TImageType::Other, 3, nullptr},
        {TImageType::Png, 4, "PNG"},   {TImageType::Webp, 5, "WebP"}, {TImageType::Tiff, 6, "TIFF"},
        {TImageType::Heif, 7, "HEIF"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(static_cast<int>(row.Type), row.Code);
        const char* name = ImageTypeName(row.Type);
        EXPECT_EQ(name ? std::string(name) : "(none)", row.Name ? std::string(row.Name) : "(none)");
    }
}

// ---------------------------------------------------------------------------
// Every stored layout decodes to the picture that was written.

struct TLayout {
    const char* Name;
    std::function<TEncoded(const TBitmap32&)> Encode;
    std::function<TBitmap32(const TEncoded&)> Decode;
    // Tolerance is the largest channel difference allowed between the decoded pixel and Written of
    // the original.
    std::function<TColor32(TColor32)> Written; // what the layout keeps of a pixel
    int Tolerance;
};

void PrintTo(const TLayout& layout, std::ostream* os)
{
    *os << layout.Name;
}

TColor32 Opaque(TColor32 c)
{
    // Alpha is the top byte, so this sets it to 255 and keeps the colour.
    return c | 0xFF000000u;
}

TColor32 OpaqueGrey(TColor32 c)
{
    // The expected grey level is the green byte of the original pixel.
    return Color32(GreenOf(c), GreenOf(c), GreenOf(c));
}

TColor32 Grey(TColor32 c)
{
    return Color32(GreenOf(c), GreenOf(c), GreenOf(c), AlphaOf(c));
}

// Few enough colours for one palette.
TColor32 PaletteColour(TColor32 c)
{
    // Keeping the top two bits of each byte leaves 4 levels per channel, alpha included, so at
    // most 4 ^ 4 = 256 colours, enough for one palette.
    return c & 0xC0C0C0C0u;
}

// libtiff hands alpha over premultiplied; from alpha 128 up the way back to
// straight alpha is exact to one step.
TColor32 HalfOpaqueAtLeast(TColor32 c)
{
    return c | 0x80000000u;
}

TBitmap32 FromPng(const TEncoded& bytes)
{
    return DecodePng(bytes, "t.png");
}

TBitmap32 FromWebp(const TEncoded& bytes)
{
    // kFullPictureSize as the need asks for the picture at full size.
    return DecodeWebp(bytes, "t.webp", kFullPictureSize, kFullPictureSize);
}

TBitmap32 FromTiff(const TEncoded& bytes)
{
    return DecodeTiff(bytes, "t.tif", kFullPictureSize, kFullPictureSize);
}

std::function<TEncoded(const TBitmap32&)> Tiff(qx::test::TTiffOptions options)
{
    // The options are captured by value, so the returned encoder stays usable after this call
    // returns.
    return [options](const TBitmap32& p) { return qx::test::EncodeTiff(p, options); };
}

const TLayout kLayouts[] = {
    {"png_rgb", [](const TBitmap32& p) { return qx::test::EncodePng(p, PNG_FORMAT_RGB); }, FromPng, Opaque, 0},
    {"png_rgba", [](const TBitmap32& p) { return qx::test::EncodePng(p, PNG_FORMAT_RGBA); }, FromPng,
     [](TColor32 c) { return c; }, 0},
    {"png_grey", [](const TBitmap32& p) { return qx::test::EncodePng(p, PNG_FORMAT_GRAY); }, FromPng, OpaqueGrey, 0},
    {"png_grey_alpha", [](const TBitmap32& p) { return qx::test::EncodePng(p, PNG_FORMAT_GA); }, FromPng, Grey, 0},
    {"png_palette_trns",
     [](const TBitmap32& p) {
         TBitmap32 few(p.Width(), p.Height());
         for (int y = 0; y < p.Height(); ++y)
             for (int x = 0; x < p.Width(); ++x)
                 few.SetPixel(x, y, PaletteColour(p.Pixel(x, y)));
         return qx::test::EncodePalettePng(few);
     },
     FromPng, PaletteColour, 0},
    {"webp_lossless_rgba", [](const TBitmap32& p) { return qx::test::EncodeWebp(p, {1, true}); }, FromWebp,
     [](TColor32 c) { return c; }, 0},
    {"webp_lossless_rgb", [](const TBitmap32& p) { return qx::test::EncodeWebp(p, {1, false}); }, FromWebp, Opaque,
     0},
    {"tiff_rgb_strips", Tiff({}), FromTiff, Opaque, 0},
    {"tiff_rgb_lzw", Tiff({.Compression = COMPRESSION_LZW}), FromTiff, Opaque, 0},
    {"tiff_rgb_deflate_tiles", Tiff({.Tiled = true, .Compression = COMPRESSION_ADOBE_DEFLATE}), FromTiff, Opaque, 0},
    {"tiff_grey", Tiff({.Grey = true}), FromTiff, OpaqueGrey, 0},
    {"tiff_rgb_16_bits", Tiff({.Sixteen = true}), FromTiff, Opaque, 0},
    {"tiff_rgba_unassociated",
     [](const TBitmap32& p) {
         TBitmap32 halfOpaque(p.Width(), p.Height());
         for (int y = 0; y < p.Height(); ++y)
             for (int x = 0; x < p.Width(); ++x)
                 halfOpaque.SetPixel(x, y, HalfOpaqueAtLeast(p.Pixel(x, y)));
         return qx::test::EncodeTiff(halfOpaque, {.Alpha = true});
     },
     FromTiff, HalfOpaqueAtLeast, 1},
};

class PictureLayout : public testing::TestWithParam<TLayout> {};

TEST_P(PictureLayout, DecodesToTheWrittenPixels)
{
    const TLayout& layout = GetParam();
    // Odd sizes leave partial strips, tiles and palette rows.
    const TBitmap32 picture = qx::test::NoisePicture(37, 23, 7);
    // The round trip stays in memory; no file is written.
    const TBitmap32 decoded = layout.Decode(layout.Encode(picture));
    ASSERT_EQ(decoded.Width(), 37);
    ASSERT_EQ(decoded.Height(), 23);
    int worst = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            worst = std::max(worst, ChannelDifference(decoded.Pixel(x, y), layout.Written(picture.Pixel(x, y)), true));
    EXPECT_LE(worst, layout.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PictureLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<TLayout>& row) { return std::string(row.param.Name); });

// ---------------------------------------------------------------------------
// Orientation, across the formats.

enum class TFormat { Png, Webp, Tiff, Heif };

const char* FormatName(TFormat format)
{
    // Indexed by the enum's order; the names double as file extensions.
    static constexpr const char* kNames[] = {"png", "webp", "tif", "heic"};
    return kNames[static_cast<int>(format)];
}

void PrintTo(TFormat format, std::ostream* os)
{
    *os << FormatName(format);
}

// Lossless formats keep every pixel; HEVC blurs edges, so only block
// centres are compared and with room for the codec.
int FormatTolerance(TFormat format)
{
    return format == TFormat::Heif ? 14 : 0;
}

std::optional<TEncoded> Encode(TFormat format, const TBitmap32& picture, int orientation, bool alpha)
{
    switch (format) {
    case TFormat::Png:
        return qx::test::EncodePng(picture, {orientation, alpha});
    case TFormat::Webp:
        return qx::test::EncodeWebp(picture, {orientation, alpha});
    case TFormat::Tiff:
        return qx::test::EncodeTiff(picture, {.Orientation = orientation, .Alpha = alpha});
    case TFormat::Heif:
        return qx::test::EncodeHeif(picture, {.Orientation = orientation, .Alpha = alpha});
    }
    // Reached only for a value outside the four enumerators.
    return std::nullopt;
}

constexpr int kBlock = 16;

// Four by two flat blocks of distinct colours.
TBitmap32 UprightBlocks()
{
    static constexpr std::array<TColor32, 8> kColours = {
        Color32(240, 30, 30),  Color32(30, 240, 30),  Color32(30, 30, 240),   Color32(240, 240, 30),
        Color32(30, 240, 240), Color32(240, 30, 240), Color32(128, 128, 128), Color32(30, 30, 30)};
    TBitmap32 picture(4 * kBlock, 2 * kBlock);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, kColours[static_cast<std::size_t>(y / kBlock * 4 + x / kBlock)]);
    return picture;
}

// How a camera held that way stores the upright picture: the stored pixel
// (x, y) comes from the upright point given, for w x h upright.
std::array<int, 2> UprightPoint(int orientation, int x, int y, int w, int h)
{
    // Example: orientation 6 with a 64 x 32 upright picture stores 32 x 64, and stored (0, 0)
    // takes upright (63, 0).
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {w - 1 - y, x};
    case 7:
        return {w - 1 - y, h - 1 - x};
    case 8:
        return {y, h - 1 - x};
    default:
        return {x, y};
    }
}

TBitmap32 Stored(const TBitmap32& upright, int orientation)
{
    // Orientations 5 to 8 swap width and height.
    const bool swapped = orientation >= 5;
    TBitmap32 stored(swapped ? upright.Height() : upright.Width(), swapped ? upright.Width() : upright.Height());
    for (int y = 0; y < stored.Height(); ++y)
        for (int x = 0; x < stored.Width(); ++x) {
            const auto [ux, uy] = UprightPoint(orientation, x, y, upright.Width(), upright.Height());
            stored.SetPixel(x, y, upright.Pixel(ux, uy));
        }
    return stored;
}

using TOrientationCase = std::tuple<TFormat, int>;

class PictureOrientation : public testing::TestWithParam<TOrientationCase> {};

TEST_P(PictureOrientation, TurnsTheStoredPictureUpright)
{
    const auto [format, orientation] = GetParam();
    const TBitmap32 upright = UprightBlocks();
    // The stored pixels and the declared orientation are encoded without alpha; decoding must undo
    // the turn.
    const std::optional<TEncoded> bytes = Encode(format, Stored(upright, orientation), orientation, false);
    if (!bytes)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    const fs::path dir = qx::test::FreshTestFolder("qx_formats_");
    const fs::path file = WriteEncoded(dir, "stored."s + FormatName(format), *bytes);

    TBitmap32 decoded;
    LoadImageFile(decoded, file);
    ASSERT_EQ(decoded.Width(), upright.Width());
    ASSERT_EQ(decoded.Height(), upright.Height());
    // The header read must report the upright size too, not the stored one.
    EXPECT_EQ(ReadImageFileSize(file), (TImageSize{upright.Width(), upright.Height()}));
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 4; ++bx) {
            // Block centres lie 8 pixels from each block edge, beyond HEVC's blur at the edges.
            const int x = bx * kBlock + kBlock / 2;
            const int y = by * kBlock + kBlock / 2;
            EXPECT_LE(ChannelDifference(decoded.Pixel(x, y), upright.Pixel(x, y), false), FormatTolerance(format))
                << "block " << bx << "," << by;
        }
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, PictureOrientation,
    testing::Combine(testing::Values(TFormat::Png, TFormat::Webp, TFormat::Tiff, TFormat::Heif), testing::Range(1, 9)),
    [](const testing::TestParamInfo<TOrientationCase>& row) {
        return std::string(FormatName(std::get<0>(row.param))) + "_" + std::to_string(std::get<1>(row.param));
    });

// ---------------------------------------------------------------------------
// Transparency lands on the ground colour.

constexpr TColor32 kInk = Color32(200, 100, 50);

// Columns of eight pixels with alpha 0, 64, 200 and 255.
TBitmap32 FadingPicture()
{
    static constexpr std::array<unsigned, 4> kAlphas = {0, 64, 200, 255};
    TBitmap32 picture(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            picture.SetPixel(x, y, (kInk & 0xFFFFFF) | kAlphas[static_cast<std::size_t>(x / 8)] << 24);
    return picture;
}

unsigned Laid(unsigned ink, unsigned ground, unsigned alpha)
{
    // Rounded blend: ink 200 on ground 255 at alpha 64 gives (12800 + 48705 + 127) / 255 = 241.
    return (alpha * ink + (255 - alpha) * ground + 127) / 255;
}

class PictureGround : public testing::TestWithParam<TFormat> {};

TEST_P(PictureGround, TransparentPixelsAreBlendedOntoTheGroundAndMadeOpaque)
{
    const TFormat format = GetParam();
    const TBitmap32 picture = FadingPicture();
    const std::optional<TEncoded> bytes = Encode(format, picture, 1, true);
    if (!bytes)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    const fs::path dir = qx::test::FreshTestFolder("qx_formats_");
    const fs::path file = WriteEncoded(dir, "fading."s + FormatName(format), *bytes);
    // TIFF's premultiplied alpha costs a step of rounding.
    const int tolerance = format == TFormat::Tiff ? 1 : FormatTolerance(format);

    const struct {
        std::optional<TColor32> Ground;
        TColor32 Expected; // what alpha 0 becomes
    } grounds[] = {{std::nullopt, Color32(255, 255, 255)}, {Color32(10, 20, 240), Color32(10, 20, 240)}};
    for (const auto& g : grounds) {
        TBitmap32 loaded;
        const TPictureLoad load = g.Ground ? LoadImageFile(loaded, file, *g.Ground) : LoadImageFile(loaded, file);
        // A picture with transparent pixels reports that it was laid on the ground, and every
        // pixel comes back opaque.
        EXPECT_TRUE(load.LaidOnGround);
        ASSERT_EQ(loaded.Width(), 32);
        for (int column = 0; column < 4; ++column) {
            const int x = column * 8 + 4;
            const unsigned a = AlphaOf(picture.Pixel(x, 8));
            const TColor32 expected = Color32(Laid(RedOf(kInk), RedOf(g.Expected), a),
                                              Laid(GreenOf(kInk), GreenOf(g.Expected), a),
                                              Laid(BlueOf(kInk), BlueOf(g.Expected), a));
            EXPECT_EQ(AlphaOf(loaded.Pixel(x, 8)), 255u);
            EXPECT_LE(ChannelDifference(loaded.Pixel(x, 8), expected, false), tolerance) << "alpha " << a;
        }
    }
}

TEST_P(PictureGround, AnOpaquePictureIsNotLaidOnTheGround)
{
    const TFormat format = GetParam();
    const TBitmap32 picture = UprightBlocks();
    // Encoded with an alpha channel whose pixels are all opaque, so nothing needs laying on the
    // ground.
    const std::optional<TEncoded> bytes = Encode(format, picture, 1, true);
    if (!bytes)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    const fs::path dir = qx::test::FreshTestFolder("qx_formats_");
    const fs::path file = WriteEncoded(dir, "opaque."s + FormatName(format), *bytes);
    TBitmap32 loaded;
    EXPECT_FALSE(LoadImageFile(loaded, file, Color32(1, 2, 3)).LaidOnGround);
    EXPECT_LE(ChannelDifference(loaded.Pixel(kBlock / 2, kBlock / 2), picture.Pixel(kBlock / 2, kBlock / 2), true),
              FormatTolerance(format));
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PictureGround,
                         testing::Values(TFormat::Png, TFormat::Webp, TFormat::Tiff, TFormat::Heif),
                         [](const testing::TestParamInfo<TFormat>& row) { return FormatName(row.param); });

TEST(PictureFormats, BmpAlphaIsKeptAsStoredAndNotLaidOnTheGround)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_formats_");
    const TBitmap32 picture = FadingPicture();
    SaveBmp32(dir / "fading.bmp", picture);
    TBitmap32 loaded;
    // BMP alpha is kept exactly as stored, even when a ground colour is passed.
    EXPECT_FALSE(LoadImageFile(loaded, dir / "fading.bmp", Color32(10, 20, 240)).LaidOnGround);
    EXPECT_TRUE(qx::test::SamePixels(loaded, picture));
}

// ---------------------------------------------------------------------------
// Reduced decoding.

struct TReducedCase {
    const char* Name;
    std::function<std::optional<TEncoded>(const TBitmap32&)> Encode;
    TImageSize Full;    // upright
    // Reduced sizes are for a need of 64 x 64.
    TImageSize Reduced; // upright, for a need of 64 x 64
};

void PrintTo(const TReducedCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TReducedCase kReducedCases[] = {
    {"png_decodes_whole_then_halves", [](const TBitmap32& p) { return qx::test::EncodePng(p); }, {640, 480},
     {160, 120}},
    {"webp_scales_while_decoding", [](const TBitmap32& p) { return qx::test::EncodeWebp(p, {1, false}, false); },
     {640, 480}, {86, 64}},
    {"webp_turned_scales_the_upright_sides",
     [](const TBitmap32& p) { return qx::test::EncodeWebp(p, {6, false}, false); }, {480, 640}, {64, 86}},
    {"tiff_takes_the_smallest_covering_reduced_copy",
     [](const TBitmap32& p) { return qx::test::EncodeTiff(p, {.Compression = COMPRESSION_LZW, .ReducedCopies = 3}); },
     {640, 480}, {160, 120}},
    {"tiff_turned_compares_upright_copies",
     [](const TBitmap32& p) { return qx::test::EncodeTiff(p, {.Orientation = 8, .ReducedCopies = 3}); },
     {480, 640}, {120, 160}},
    {"tiff_without_copies_decodes_whole_then_halves", [](const TBitmap32& p) { return qx::test::EncodeTiff(p); },
     {640, 480}, {160, 120}},
    {"heif_takes_a_covering_thumbnail",
     [](const TBitmap32& p) { return qx::test::EncodeHeif(p, {.Thumbnail = 128}); }, {640, 480}, {128, 96}},
    {"heif_skips_a_thumbnail_too_small_and_halves_the_picture",
     [](const TBitmap32& p) { return qx::test::EncodeHeif(p, {.Thumbnail = 48}); }, {640, 480}, {160, 120}},
};

class ReducedDecoding : public testing::TestWithParam<TReducedCase> {};

TEST_P(ReducedDecoding, GivesAtLeastTheNeedAndNoMoreThanTheFormatMust)
{
    const TReducedCase& c = GetParam();
    TBitmap32 picture(640, 480);
    picture.Clear(Color32(30, 160, 220));
    const std::optional<TEncoded> bytes = c.Encode(picture);
    if (!bytes)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    const fs::path dir = qx::test::FreshTestFolder("qx_formats_");
    const fs::path file = WriteEncoded(dir, "photo", *bytes);

    TBitmap32 scaled;
    LoadImageFileScaled(scaled, file, 64, 64);
    // The scaled size must equal the row's reduced size exactly, and its centre must keep the flat
    // colour within 4 levels.
    EXPECT_EQ((TImageSize{scaled.Width(), scaled.Height()}), c.Reduced);
    EXPECT_LE(ChannelDifference(scaled.Pixel(scaled.Width() / 2, scaled.Height() / 2), Color32(30, 160, 220), false),
              4);
    TBitmap32 full;
    LoadImageFile(full, file);
    EXPECT_EQ((TImageSize{full.Width(), full.Height()}), c.Full);
    // The full load and the header read both report the full upright size, whatever copies or
    // thumbnails the file holds.
    EXPECT_EQ(ReadImageFileSize(file), c.Full);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReducedDecoding, testing::ValuesIn(kReducedCases),
                         [](const testing::TestParamInfo<TReducedCase>& row) { return std::string(row.param.Name); });

} // namespace
