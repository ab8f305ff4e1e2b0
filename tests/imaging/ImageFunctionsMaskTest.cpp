/*
 * Tests cell masking, cached cell shapes and histogram charts. ApplyCellMask sets the picture's
 * alpha from the blue byte of a mask stretched to the picture, inset by a border, and leaves the
 * picture in Blend draw mode; it is run both into a separate target and in place, and both must
 * agree. TCellShapes, built once per mask and border, must cut every tile exactly as ApplyCellMask
 * does, in any order of tile sizes. Histogram tests read bar heights, column by column, from a 257
 * x 128 chart drawn from a flat picture.
 */
#include "imaging/CellShapes.h"
#include "imaging/ImageFunctions.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

using namespace qx;

namespace {

// Alpha 255 exactly inside [left, right) x [top, bottom), 0 elsewhere.
void ExpectOpaqueRect(const TBitmap32& picture, const TRect& opaque)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const bool inside = x >= opaque.Left && x < opaque.Right && y >= opaque.Top && y < opaque.Bottom;
            ASSERT_EQ(AlphaOf(picture.Pixel(x, y)), inside ? 255u : 0u) << x << "," << y;
        }
}

// A flat 30 x 20 source gives all 600 pixels the same value in each channel, so a chart holds at
// most a few bars.
TBitmap24 HistogramOf(TColor32 colour, int channel)
{
    TBitmap24 source(30, 20);
    source.Clear(colour);
    TBitmap24 chart(257, 128);
    DrawHistogram(source, chart, channel);
    return chart;
}

// Height of the black bar in a column of the 257 x 128 chart; fails if the
// column is not black bottom-up and white above.
int BarHeight(const TBitmap24& chart, int x)
{
    // Counts black pixels up from the bottom row; everything above the bar must be white, or the
    // column fails.
    int height = 0;
    while (height < chart.Height() && chart.Pixel(x, chart.Height() - 1 - height) == Color32(0, 0, 0))
        ++height;
    for (int y = 0; y < chart.Height() - height; ++y)
        EXPECT_EQ(chart.Pixel(x, y), Color32(255, 255, 255)) << x << "," << y;
    return height;
}

} // namespace

TEST(ImageFunctionsMask, CellMaskInsetsTheShapeByTheBorder)
{
    const struct {
        int Border;
        TRect Opaque;
    } cases[] = {
        {0, {0, 0, 10, 8}}, {1, {0, 0, 9, 7}}, {3, {1, 1, 8, 6}}, {4, {2, 2, 8, 6}},
        {7, {3, 3, 6, 4}},  {8, {0, 0, 0, 0}}, {10, {0, 0, 0, 0}}, {12, {0, 0, 0, 0}},
    };
    TBitmap32 whiteMask(5, 5);
    whiteMask.Clear(Color32(255, 255, 255));
    for (const auto& c : cases) {
        TBitmap32 picture(10, 8);
        picture.Clear(Color32(40, 50, 60, 128));
        TBitmap32 copy;
        ApplyCellMask(picture, copy, whiteMask, c.Border);
        ApplyCellMask(picture, picture, whiteMask, c.Border);
        SCOPED_TRACE("border " + std::to_string(c.Border));
        ExpectOpaqueRect(picture, c.Opaque);
        ExpectOpaqueRect(copy, c.Opaque);
        EXPECT_EQ(picture.DrawMode, TDrawMode::Blend);
        EXPECT_EQ(copy.DrawMode, TDrawMode::Blend);
        // Masking touches only alpha: the RGB at (5, 4) stays as cleared.
        EXPECT_EQ(picture.Pixel(5, 4) & 0xFFFFFF, Color32(40, 50, 60) & 0xFFFFFF);
    }
}

TEST(ImageFunctionsMask, CellMaskFollowsTheBlueOfTheResizedMask)
{
    // Only the blue byte counts: the left half is red, which has blue 0.
    TBitmap32 mask(4, 4);
    mask.FillRect(TRect{0, 0, 2, 4}, Color32(255, 0, 0));
    // Blue 1 is enough for full alpha 255; the 4 x 4 mask stretched to 8 x 8 puts its right half
    // at columns 4 to 7.
    mask.FillRect(TRect{2, 0, 4, 4}, Color32(0, 0, 1));
    TBitmap32 picture(8, 8);
    ApplyCellMask(picture, picture, mask, 0);
    ExpectOpaqueRect(picture, TRect{4, 0, 8, 8});
}

// Shapes made once per tile size cut every tile as ApplyCellMask does, also
// when sizes come back after others.
TEST(ImageFunctionsMask, SharedCellShapesCutAsTheMaskDoes)
{
    const TBitmap32 mask = qx::test::NoisePicture(64, 48, 5);
    const struct {
        int W, H;
    } sizes[] = {{90, 45}, {20, 20}, {45, 90}, {90, 45}, {3, 3}, {20, 20}};
    // Shapes are built once per border; sizes 90 x 45 and 20 x 20 come back later, so a reused
    // shape must still match a fresh ApplyCellMask.
    for (int border : {0, 3}) {
        TCellShapes shapes(mask, border);
        for (const auto& size : sizes) {
            TBitmap32 cut = qx::test::NoisePicture(size.W, size.H, 6);
            TBitmap32 applied = cut;
            shapes.Cut(cut);
            ApplyCellMask(applied, applied, mask, border);
            EXPECT_TRUE(qx::test::SamePixels(cut, applied)) << size.W << "x" << size.H << ", border " << border;
        }
    }
}

TEST(ImageFunctionsMask, HistogramBarsSitAtValuePlusOne)
{
    const struct {
        TColor32 Colour;
        int Channel;
        int BarAtZero;
        int BarAt255;
    } cases[] = {
        {Color32(0, 0, 0), 1, 128, 0},   {Color32(255, 0, 0), 1, 0, 128}, {Color32(255, 0, 0), 2, 128, 0},
        {Color32(255, 0, 0), 3, 128, 0}, {Color32(255, 0, 0), 0, 128, 64}, {Color32(0, 0, 255), 3, 0, 128},
        {Color32(0, 0, 0), 4, 0, 0},     {Color32(0, 0, 0), -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("colour " + std::to_string(c.Colour) + " channel " + std::to_string(c.Channel));
        const TBitmap24 chart = HistogramOf(c.Colour, c.Channel);
        EXPECT_EQ(BarHeight(chart, 1), c.BarAtZero);
        EXPECT_EQ(BarHeight(chart, 256), c.BarAt255);
        // Column 0 and the columns between the two ends carry no bar, as the value v sits at
        // column v + 1.
        for (const int x : {0, 2, 100, 255})
            EXPECT_EQ(BarHeight(chart, x), 0) << x;
    }
}

TEST(ImageFunctionsMask, Histogram32UsesAFixedTargetSize)
{
    TBitmap32 black(40, 40);
    black.Clear(Color32(0, 0, 0));
    TBitmap24 target(500, 3);
    DrawHistogram32(target, black, 1);
    // Whatever its size on entry, the target comes back 128 x 48.
    ASSERT_EQ(target.Width(), 128);
    ASSERT_EQ(target.Height(), 48);
    // The one-pixel bar at chart column 1 falls into the first of the
    // halved columns; the rest stays white.
    EXPECT_LT(RedOf(target.Pixel(0, 24)), 200u);
    for (int x = 1; x < 128; ++x)
        EXPECT_EQ(target.Pixel(x, 24), Color32(255, 255, 255)) << x;
}
