/*
 * Checks MeasureCellFeature, which turns the part of the main image under one mosaic cell into a
 * tile feature. The parameterised test scales cell rectangles from a 1024 x 1024 mosaic onto a 256
 * x 256 red-and-blue picture and reads the 8 x 8 block colours back, expecting black where a block
 * lies outside the mosaic. The other tests check two things. Measuring must leave the main image
 * opaque, with blend drawing and spline resampling. An empty image or a mosaic without width or
 * height must give the feature of a black picture.
 */
#include "imaging/TBlockColor.h"
#include "layout/CellFeature.h"
#include "layout/LayoutTestFolder.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

constexpr TColor32 kRed = Color32(255, 0, 0);
constexpr TColor32 kBlue = Color32(0, 0, 255);
constexpr TColor32 kBlack = Color32(0, 0, 0);

// One rectangle on a 1024 x 1024 mosaic over a 256 x 256 main image that is
// red left of its middle and blue right of it. Blocks of the 8 x 8 grid in
// the given column and row ranges must be black, all others `inside`.
struct TMeasureCase {
    const char* Name;
    TRect Rect;
    TColor32 Inside;
    // Half-open ranges, as Within tests them; equal bounds such as 0, 0 mark no block black.
    int BlackColumnsFrom, BlackColumnsTo;
    int BlackRowsFrom, BlackRowsTo;
};

class CellFeatureRectTest : public ::testing::TestWithParam<TMeasureCase> {};

TBitmap32 SplitPicture()
{
    // Mosaic coordinates land on this picture at a quarter scale, so mosaic x 512 falls on the
    // red-blue boundary at picture x 128.
    TBitmap32 picture = test::PlainPicture(256, 256, kRed);
    picture.FillRect({128, 0, 256, 256}, kBlue);
    return picture;
}

bool Within(int v, int from, int to)
{
    return v >= from && v < to;
}

TEST_P(CellFeatureRectTest, MeasuresTheMainImageUnderTheCellAndBlackOutsideTheMosaic)
{
    const TMeasureCase& c = GetParam();
    TBitmap32 mainImage = SplitPicture();
    const TTileFeature feature = MeasureCellFeature(mainImage, c.Rect, 1024, 1024);
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 8; ++col) {
            const bool black = Within(col, c.BlackColumnsFrom, c.BlackColumnsTo) ||
                               Within(r, c.BlackRowsFrom, c.BlackRowsTo);
            const TColor32 expected = black ? kBlack : c.Inside;
            // The test reads the block colours row by row from word 22 of the feature onward.
            const TBlockColor block = feature.Words[static_cast<std::size_t>(22 + r * 8 + col)];
            EXPECT_EQ(BlockRedOf(block), RedOf(expected)) << "block " << r << "," << col;
            EXPECT_EQ(BlockGreenOf(block), GreenOf(expected)) << "block " << r << "," << col;
            EXPECT_EQ(BlockBlueOf(block), BlueOf(expected)) << "block " << r << "," << col;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, CellFeatureRectTest,
    ::testing::Values(TMeasureCase{"InsideLeftHalf", {464, 0, 512, 48}, kRed, 0, 0, 0, 0},
                      TMeasureCase{"InsideRightHalf", {512, 100, 560, 148}, kBlue, 0, 0, 0, 0},
                      TMeasureCase{"HalfOutLeft", {-24, 0, 24, 48}, kRed, 0, 4, 0, 0},
                      TMeasureCase{"HalfOutRight", {1000, 0, 1048, 48}, kBlue, 4, 8, 0, 0},
                      TMeasureCase{"HalfOutTop", {0, -24, 48, 24}, kRed, 0, 0, 0, 4},
                      TMeasureCase{"HalfOutBottomRight", {1000, 1000, 1048, 1048}, kBlue, 4, 8, 4, 8},
                      TMeasureCase{"WhollyOutside", {-48, 0, 0, 48}, kRed, 0, 8, 0, 0}),
    [](const auto& row) { return std::string(row.param.Name); });

// Drawing tiles leaves the main image with other alphas and settings; a
// transparent main image would otherwise blend nothing into the cell.
TEST(CellFeatureTest, MakesTheMainImageOpaqueBeforeMeasuring)
{
    TBitmap32 mainImage = test::PlainPicture(50, 50, Color32(200, 100, 50, 0));
    mainImage.DrawMode = TDrawMode::Opaque;
    const TTileFeature feature = MeasureCellFeature(mainImage, {10, 10, 40, 40}, 100, 100);
    EXPECT_EQ(BlockRedOf(feature.Words[1]), 200u);
    EXPECT_EQ(BlockGreenOf(feature.Words[1]), 100u);
    EXPECT_EQ(BlockBlueOf(feature.Words[1]), 50u);
    EXPECT_EQ(AlphaOf(mainImage.Pixel(7, 7)), 255u);
    // Measuring changes the main image in place: the test expects its alpha raised to 255 and its
    // draw mode and resampler reset.
    EXPECT_EQ(mainImage.DrawMode, TDrawMode::Blend);
    EXPECT_EQ(mainImage.Resampler, TResampler::Spline);
}

TEST(CellFeatureTest, NothingToMeasureGivesBlack)
{
    struct TRow {
        const char* Name;
        int MosaicWidth, MosaicHeight;
        int ImageWidth, ImageHeight;
    };
    const TRow rows[] = {
        {"empty main image", 100, 100, 0, 0},
        {"mosaic without width", 0, 100, 50, 50},
        {"mosaic without height", 100, 0, 50, 50},
    };
    // The feature of a plain black picture, which every row must equal.
    const TTileFeature black = ComputeTileFeature(test::PlainPicture(8, 8, kBlack));
    for (const TRow& row : rows) {
        TBitmap32 mainImage = test::PlainPicture(row.ImageWidth, row.ImageHeight, kRed);
        EXPECT_EQ(MeasureCellFeature(mainImage, {0, 0, 20, 20}, row.MosaicWidth, row.MosaicHeight), black) << row.Name;
    }
}

} // namespace
} // namespace qx
