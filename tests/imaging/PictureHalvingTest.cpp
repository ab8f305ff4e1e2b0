/*
 * Checks HalveToCover, which shrinks a picture in place by repeated halving. It keeps halving
 * while the half still meets both the needed width and height, and drops an odd last row or column
 * at each step. Each new pixel is the rounded mean of its 2x2 block.
 */
#include "imaging/PictureHalving.h"

#include <gtest/gtest.h>

namespace {

using qx::Color32;
using qx::TBitmap32;

struct THalvingCase {
    int Width, Height, NeedWidth, NeedHeight;
    int HalvedWidth, HalvedHeight;
};

class PictureHalving : public testing::TestWithParam<THalvingCase> {};

TEST_P(PictureHalving, StopsAtTheLastHalfThatStillCovers)
{
    const THalvingCase& c = GetParam();
    TBitmap32 picture(c.Width, c.Height);
    picture.Clear(Color32(200, 100, 50));
    qx::HalveToCover(picture, c.NeedWidth, c.NeedHeight);
    EXPECT_EQ(picture.Width(), c.HalvedWidth);
    EXPECT_EQ(picture.Height(), c.HalvedHeight);
    // A flat picture stays flat.
    EXPECT_EQ(picture.Pixel(picture.Width() - 1, picture.Height() - 1), Color32(200, 100, 50));
}

// For example, 4000x3000 needing 20x20 goes 2000x1500, 1000x750, 500x375, 250x187, 125x93, 62x46
// and then 31x23, and stops there because 15x11 is under 20. 100x100 needing 0x0 goes 50, 25, 12,
// 6, 3, 1 and stops at 1x1 rather than going lower.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureHalving,
                         testing::Values(THalvingCase{640, 480, 64, 64, 160, 120},
                                         THalvingCase{641, 481, 64, 64, 160, 120}, // odd edges dropped
                                         THalvingCase{128, 128, 64, 64, 64, 64},   // exactly twice the need
                                         THalvingCase{127, 500, 64, 64, 127, 500}, // no half covers
                                         THalvingCase{9, 5, 1, 1, 2, 1},
                                         THalvingCase{4000, 3000, 20, 20, 31, 23},
                                         THalvingCase{100, 100, 0, 0, 1, 1}));

TEST(PictureHalvingPixels, EachPixelIsTheRoundedMeanOfItsBlock)
{
    TBitmap32 picture(4, 2);
    const qx::TColor32 block[4] = {Color32(0, 0, 255), Color32(1, 10, 255), Color32(2, 20, 0), Color32(2, 30, 0)};
    picture.SetPixel(0, 0, block[0]);
    picture.SetPixel(1, 0, block[1]);
    picture.SetPixel(0, 1, block[2]);
    picture.SetPixel(1, 1, block[3]);
    picture.FillRect({2, 0, 4, 2}, Color32(9, 9, 9));
    qx::HalveToCover(picture, 1, 1);
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 1);
    // Red (0+1+2+2)/4 = 1.25 -> 1; green 60/4 = 15; blue 510/4 = 127.5 -> 128.
    EXPECT_EQ(picture.Pixel(0, 0), Color32(1, 15, 128));
    // The right-hand 2x2 block is flat, so its mean stays exactly 9,9,9.
    EXPECT_EQ(picture.Pixel(1, 0), Color32(9, 9, 9));
}

} // namespace
