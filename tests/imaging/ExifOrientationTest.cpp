/*
 * Checks that JPEGs carrying each of the eight Exif orientations decode to one upright picture. A
 * small picture of eight coloured blocks is turned or mirrored into the form a camera would store
 * it in and encoded. An APP1 Exif segment, written by hand in either byte order, is then added.
 * Reading the orientation, decoding, reading the size and scaled decoding must all answer in
 * upright terms. Damaged, truncated and randomly changed headers must make ReadExifOrientation
 * fall back to 1 and never leave 1..8.
 */
#include "imaging/ExifOrientation.h"
#include "imaging/JpegCodec.h"
#include "support/TestJpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using qx::TBitmap32;
using qx::TColor32;

// One JPEG block is 8 by 8 pixels. The picture is 4 by 2 blocks, 32 x 16, so its sides differ and
// any swap of sides shows in the size.
constexpr int kBlock = 8;
constexpr int kWidth = 4 * kBlock;
constexpr int kHeight = 2 * kBlock;

// Eight flat blocks of distinct colours, one per JPEG block, so the codec
// keeps them nearly exact and any turn or mirror moves a colour.
TBitmap32 UprightPicture()
{
    static constexpr std::array<TColor32, 8> kColours = {
        qx::Color32(250, 20, 20),  qx::Color32(20, 250, 20),  qx::Color32(20, 20, 250),  qx::Color32(250, 250, 20),
        qx::Color32(20, 250, 250), qx::Color32(250, 20, 250), qx::Color32(128, 128, 128), qx::Color32(20, 20, 20)};
    TBitmap32 picture(kWidth, kHeight);
    // The block index is the block row times 4 plus the block column. Pixel (20, 10) lies in block
    // row 1, column 2, so it takes colour 6, the grey.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.SetPixel(x, y, kColours[static_cast<std::size_t>(y / kBlock * 4 + x / kBlock)]);
    return picture;
}

// How a camera holding the picture that way stores it: the pixel at (x, y)
// of the stored picture comes from the upright picture at the point given.
struct TStoredForm {
    // Exif orientation value, 1 to 8.
    int Orientation;
    // True for orientations 5 to 8, whose stored picture is kHeight wide and kWidth tall.
    bool SidesSwapped;
    // Maps a stored pixel to the upright pixel it shows. For orientation 6, stored (0, 0) comes
    // from upright (31, 0), the upright top right corner.
    std::function<std::array<int, 2>(int x, int y)> UprightPoint;
};

const std::vector<TStoredForm>& StoredForms()
{
    constexpr int w = kWidth;
    constexpr int h = kHeight;
    static const std::vector<TStoredForm> forms = {
        {1, false, [](int x, int y) { return std::array{x, y}; }},
        {2, false, [](int x, int y) { return std::array{w - 1 - x, y}; }},
        {3, false, [](int x, int y) { return std::array{w - 1 - x, h - 1 - y}; }},
        {4, false, [](int x, int y) { return std::array{x, h - 1 - y}; }},
        {5, true, [](int x, int y) { return std::array{y, x}; }},
        {6, true, [](int x, int y) { return std::array{w - 1 - y, x}; }},
        {7, true, [](int x, int y) { return std::array{w - 1 - y, h - 1 - x}; }},
        {8, true, [](int x, int y) { return std::array{y, h - 1 - x}; }},
    };
    return forms;
}

TBitmap32 StoredPicture(const TStoredForm& form)
{
    const TBitmap32 upright = UprightPicture();
    // The forms that turn by a quarter swap the picture's sides.
    TBitmap32 stored(form.SidesSwapped ? kHeight : kWidth, form.SidesSwapped ? kWidth : kHeight);
    for (int y = 0; y < stored.Height(); ++y)
        for (int x = 0; x < stored.Width(); ++x) {
            const auto [ux, uy] = form.UprightPoint(x, y);
            stored.SetPixel(x, y, upright.Pixel(ux, uy));
        }
    return stored;
}

// Appends the low 16 bits of v in the chosen byte order.
void Put16(std::vector<std::uint8_t>& out, unsigned v, bool bigEndian)
{
    if (bigEndian)
        out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    else
        out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
}

void Put32(std::vector<std::uint8_t>& out, unsigned v, bool bigEndian)
{
    // Big-endian writes the high half first and little-endian the low half first, each half in the
    // same order, so 8 becomes 00 00 00 08 or 08 00 00 00.
    Put16(out, bigEndian ? v >> 16 : v & 0xFFFF, bigEndian);
    Put16(out, bigEndian ? v & 0xFFFF : v >> 16, bigEndian);
}

// An APP1 segment whose first IFD holds a width tag and then the
// orientation tag, as cameras write it.
std::vector<std::uint8_t> ExifSegment(unsigned orientation, bool bigEndian)
{
    // TIFF header: II or MM for the byte order, the number 42, then offset 8 to the first IFD,
    // which directly follows the 8-byte header.
    std::vector<std::uint8_t> tiff = {bigEndian ? std::uint8_t('M') : std::uint8_t('I'),
                                      bigEndian ? std::uint8_t('M') : std::uint8_t('I')};
    Put16(tiff, 42, bigEndian);
    Put32(tiff, 8, bigEndian);
    Put16(tiff, 2, bigEndian);
    for (const auto& [tag, value] : {std::array{0x0100u, 1234u}, std::array{0x0112u, orientation}}) {
        Put16(tiff, tag, bigEndian);
        // Each 12-byte entry is tag, type 3 (a 16-bit short), count 1, then the value. The value
        // sits in the first two bytes of its 4-byte field, followed by two zero bytes, which is
        // right in either byte order.
        Put16(tiff, 3, bigEndian);
        Put32(tiff, 1, bigEndian);
        Put16(tiff, value, bigEndian);
        Put16(tiff, 0, bigEndian);
    }
    // A zero offset means no next IFD. The TIFF part is 8 + 2 + 24 + 4 = 38 bytes.
    Put32(tiff, 0, bigEndian);
    std::vector<std::uint8_t> segment = {0xFF, 0xE1};
    // The JPEG segment length is always big-endian. It counts its own two bytes and the six-byte
    // Exif marker but not FF E1: 38 + 8 = 46.
    Put16(segment, static_cast<unsigned>(tiff.size() + 8), true);
    segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    return segment;
}

std::vector<std::uint8_t> WithExif(std::vector<std::uint8_t> jpeg, const std::vector<std::uint8_t>& segment)
{
    // Inserts the segment right after the two-byte start-of-image marker, ahead of the encoder's
    // own segments.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// Compares only the three low bytes of each pixel, leaving the top byte out. It checks once, with
// the largest difference found, instead of failing once per pixel.
void ExpectNear(const TBitmap32& actual, const TBitmap32& expected, int tolerance)
{
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    int worst = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((actual.Pixel(x, y) >> shift) & 0xFF) -
                                                 static_cast<int>((expected.Pixel(x, y) >> shift) & 0xFF)));
    EXPECT_LE(worst, tolerance);
}

class ExifOrientationTest : public testing::TestWithParam<TStoredForm> {};

TEST_P(ExifOrientationTest, EveryStoredFormDecodesToTheSameUprightPicture)
{
    const TStoredForm& form = GetParam();
    const std::vector<std::uint8_t> plain = qx::test::EncodeTestJpeg(StoredPicture(form));
    for (bool bigEndian : {true, false}) {
        SCOPED_TRACE(bigEndian ? "Motorola order" : "Intel order");
        const std::vector<std::uint8_t> jpeg = WithExif(plain, ExifSegment(form.Orientation, bigEndian));
        EXPECT_EQ(qx::ReadExifOrientation(jpeg), form.Orientation);
        // A tolerance of 6 covers JPEG loss on flat 8 by 8 blocks.
        ExpectNear(qx::DecodeJpeg(jpeg, "phone.jpg"), UprightPicture(), 6);
        // The size must be the upright 32 x 16 even when the stored picture is 16 x 32.
        const qx::TImageSize size = qx::ReadJpegSize(jpeg, "phone.jpg");
        EXPECT_EQ(size.Width, kWidth);
        EXPECT_EQ(size.Height, kHeight);
        // The smallest scale is chosen for the upright sides, not the stored ones.
        const TBitmap32 half = qx::DecodeJpegScaled(jpeg, "phone.jpg", kWidth / 2, kHeight / 2);
        EXPECT_EQ(half.Width(), kWidth / 2);
        EXPECT_EQ(half.Height(), kHeight / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, ExifOrientationTest, testing::ValuesIn(StoredForms()),
                         [](const testing::TestParamInfo<TStoredForm>& param) {
                             return "Orientation" + std::to_string(param.param.Orientation);
                         });

// A start marker and an orientation 6 segment in Intel order, with no picture data after it, so
// only header parsing is exercised.
std::vector<std::uint8_t> TurnedJpegHead()
{
    std::vector<std::uint8_t> head = {0xFF, 0xD8};
    const std::vector<std::uint8_t> segment = ExifSegment(6, false);
    head.insert(head.end(), segment.begin(), segment.end());
    return head;
}

TEST(ExifOrientationParse, DamagedSegmentsCountAsUpright)
{
    const std::vector<std::uint8_t> good = TurnedJpegHead();
    ASSERT_EQ(qx::ReadExifOrientation(good), 6);
    // Byte offsets into `good`: 4..5 segment length, 12..13 byte order,
    // 16..19 first IFD offset, 20..21 entry count, 36..37 type and 42..43
    // value of the orientation entry.
    const std::vector<std::pair<std::string, std::function<void(std::vector<std::uint8_t>&)>>> damages = {
        {"length beyond the file", [](auto& b) { b[4] = 0x7F; }},
        {"length below its own size", [](auto& b) { b[4] = 0; b[5] = 1; }},
        {"unknown byte order", [](auto& b) { b[12] = 'X'; }},
        {"IFD beyond the segment", [](auto& b) { b[19] = 0x7F; }},
        {"IFD offset near 2^32", [](auto& b) { b[16] = b[17] = b[18] = b[19] = 0xFF; }},
        {"entry count beyond the segment", [](auto& b) { b[20] = b[21] = 0xFF; }},
        {"orientation of type long", [](auto& b) { b[36] = 4; }},
        {"orientation 0", [](auto& b) { b[42] = 0; }},
        {"orientation 9", [](auto& b) { b[42] = 9; }},
        {"not Exif", [](auto& b) { b[6] = 'J'; }},
        {"no marker after the start", [](auto& b) { b[2] = 0x00; }},
    };
    // Each damage is applied to a fresh copy, so one field is wrong at a time. The header is in
    // Intel order, so b[19] is the high byte of the IFD offset. The segment length is big-endian,
    // so b[4] is its high byte; 0x7F in either makes it far exceed the bytes.
    for (const auto& [name, damage] : damages) {
        std::vector<std::uint8_t> bytes = good;
        damage(bytes);
        EXPECT_EQ(qx::ReadExifOrientation(bytes), 1) << name;
    }
}

// Every prefix and many random byte changes of a tagged header: the reader
// stays within the bytes and answers 1..8.
TEST(ExifOrientationParse, FuzzedHeadersStayInBounds)
{
    const std::vector<std::uint8_t> good = TurnedJpegHead();
    // Prefixes run from empty to one byte short of the whole header, and each one ends before the
    // segment's declared length.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(qx::ReadExifOrientation(prefix), 1) << "prefix of " << n << " bytes";
    }
    // A fixed seed makes every run repeat the same 20000 rounds of this linear congruential step
    // modulo 2^32.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        // Each round changes one to four bytes and never the first two, so the start marker
        // survives and parsing reaches the segment. Higher bits of the state are used because the
        // low bits of such a generator repeat with short periods.
        for (int changes = 1 + next() % 4; changes > 0; --changes)
            bytes[2 + (next() >> 8) % (bytes.size() - 2)] = static_cast<std::uint8_t>(next() >> 24);
        const int orientation = qx::ReadExifOrientation(bytes);
        ASSERT_GE(orientation, 1) << "round " << round;
        ASSERT_LE(orientation, 8) << "round " << round;
    }
}

TEST(ExifOrientationApply, KeepsTheBitmapsDrawingSettings)
{
    TBitmap32 bitmap(3, 2);
    bitmap.Resampler = qx::TResampler::Lanczos;
    bitmap.OuterColor = 7;
    // Orientation 6 turns by a quarter, so the 3 x 2 bitmap becomes 2 wide.
    qx::ApplyExifOrientation(bitmap, 6);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Resampler, qx::TResampler::Lanczos);
    EXPECT_EQ(bitmap.OuterColor, 7u);
}

} // namespace
